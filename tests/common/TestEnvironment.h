#pragma once
#include <QString>
#include <QTemporaryDir>

// An isolated program folder, settings hives, cache folder and PATH for one test executable.
// Create it before the first settings access (QSettings fixes its folders at first use).
class TestEnvironment {
public:
    TestEnvironment();
    ~TestEnvironment(); // after the cache files still being written
    QString programFolder() const;
    QString userHiveFile() const; // the user hive's settings file
    QString machineHiveFile() const; // the machine hive's settings file
    QString path(const QString& relative) const; // inside the temporary root
    // Removes both hive files, empties the program folder and removes Thunderbird's profiles
    // from the home folder.
    void reset();

private:
    QTemporaryDir m_root;
};

// A folder of test fixtures kept in tests/data.
QString TestDataPath(const QString& name);
