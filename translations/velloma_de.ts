<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en_US">
<context>
    <name>AccountPassword</name>
    <message>
        <source>No keyring is available, so Velloma does not keep your password.</source>
        <translation>Es ist kein Schlüsselbund verfügbar, daher speichert Velloma Ihr Passwort nicht.</translation>
    </message>
    <message>
        <source>Enter the password of %1 at %2.</source>
        <translation>Geben Sie das Passwort von %1 auf %2 ein.</translation>
    </message>
</context>
<context>
    <name>AolClient</name>
    <message>
        <source>Velloma has timed out waiting for AOL to start.</source>
        <translation>Velloma hat zu lange auf den Start von AOL gewartet.</translation>
    </message>
</context>
<context>
    <name>BoxControls</name>
    <message>
        <source>Click to insert photo</source>
        <translation>Klicken, um ein Foto einzufügen</translation>
    </message>
    <message>
        <source>Text box %1</source>
        <translation>Textfeld %1</translation>
    </message>
    <message>
        <source>Message text</source>
        <translation>Nachrichtentext</translation>
    </message>
    <message>
        <source>Picture box %1</source>
        <translation>Bildfeld %1</translation>
    </message>
    <message>
        <source>Move picture box</source>
        <translation>Bildfeld verschieben</translation>
    </message>
</context>
<context>
    <name>CardCanvas</name>
    <message>
        <source>Click Here to create your own message.</source>
        <translation>Klicken Sie hier, um Ihre eigene Nachricht zu schreiben.</translation>
    </message>
    <message>
        <source>Card picture</source>
        <translation>Kartenbild</translation>
    </message>
    <message>
        <source>Scroll card</source>
        <translation>Karte blättern</translation>
    </message>
    <message>
        <source>Card: %1</source>
        <translation>Karte: %1</translation>
    </message>
</context>
<context>
    <name>CardExtraction</name>
    <message>
        <source>the journal of open cards could not be written</source>
        <translation>das Protokoll der geöffneten Karten konnte nicht geschrieben werden</translation>
    </message>
</context>
<context>
    <name>CardFile</name>
    <message>
        <source>its working copies could not be removed</source>
        <translation>ihre Arbeitskopien konnten nicht entfernt werden</translation>
    </message>
</context>
<context>
    <name>CardHistory</name>
    <message>
        <source>Revert Card</source>
        <translation>Karte zurücksetzen</translation>
    </message>
</context>
<context>
    <name>CardListOrder</name>
    <message>
        <source>View Thumbnails</source>
        <translation>Miniaturansichten anzeigen</translation>
    </message>
    <message>
        <source>More Cards and Stationery</source>
        <translation>Weitere Karten und Briefpapier</translation>
    </message>
</context>
<context>
    <name>CardOpener</name>
    <message>
        <source>An error occurred attempting to open the selected file.</source>
        <translation>Beim Öffnen der ausgewählten Datei ist ein Fehler aufgetreten.</translation>
    </message>
    <message>
        <source>This card is open in another Velloma window; changes here are not saved.</source>
        <translation>Diese Karte ist in einem anderen Velloma-Fenster geöffnet; Änderungen hier werden nicht gespeichert.</translation>
    </message>
    <message>
        <source>Velloma could not save your changes to &quot;%1&quot;: %2. Your changes are kept and will be saved when the card can be written.</source>
        <translation>Velloma konnte Ihre Änderungen an „%1“ nicht speichern: %2. Ihre Änderungen bleiben erhalten und werden gespeichert, sobald die Karte geschrieben werden kann.</translation>
    </message>
    <message>
        <source>it could not be rebuilt under its new name</source>
        <translation>sie konnte unter ihrem neuen Namen nicht neu erstellt werden</translation>
    </message>
    <message>
        <source>&quot;%1&quot;: your changes were saved into the card.</source>
        <translation>„%1“: Ihre Änderungen wurden in der Karte gespeichert.</translation>
    </message>
    <message>
        <source>&quot;%1&quot;: the card had changed or gone, so your changes were saved as &quot;%2&quot;.</source>
        <translation>„%1“: Die Karte war verändert oder nicht mehr vorhanden, daher wurden Ihre Änderungen als „%2“ gespeichert.</translation>
    </message>
    <message>
        <source>&quot;%1&quot;: your changes could not be saved yet (%2); they are kept.</source>
        <translation>„%1“: Ihre Änderungen konnten noch nicht gespeichert werden (%2); sie bleiben erhalten.</translation>
    </message>
    <message>
        <source>Velloma ended last time before it could save some cards:</source>
        <translation>Velloma wurde beim letzten Mal beendet, bevor einige Karten gespeichert werden konnten:</translation>
    </message>
</context>
<context>
    <name>CardOperations</name>
    <message>
        <source>Filename change not allowed.</source>
        <translation>Das Ändern des Dateinamens ist nicht erlaubt.</translation>
    </message>
    <message>
        <source>Filename change not allowed. All Greeting Cards must have a vlm extension.</source>
        <translation>Das Ändern des Dateinamens ist nicht erlaubt. Alle Grußkarten müssen die Endung „vlm“ haben.</translation>
    </message>
</context>
<context>
    <name>CardPages</name>
    <message>
        <source>Made with Velloma</source>
        <translation>Erstellt mit Velloma</translation>
    </message>
</context>
<context>
    <name>CardPicture</name>
    <message>
        <source>%1 is larger than any card.</source>
        <translation>%1 ist größer als jede Karte.</translation>
    </message>
    <message>
        <source>%1 holds no picture of a known kind.</source>
        <translation>%1 enthält kein Bild in einem bekannten Format.</translation>
    </message>
    <message>
        <source>The picture of %1 is too large.</source>
        <translation>Das Bild von %1 ist zu groß.</translation>
    </message>
</context>
<context>
    <name>CardPrinting</name>
    <message>
        <source>The card could not be printed.</source>
        <translation>Die Karte konnte nicht gedruckt werden.</translation>
    </message>
    <message>
        <source>Export as PDF</source>
        <translation>Als PDF exportieren</translation>
    </message>
    <message>
        <source>the page could not be drawn</source>
        <translation>die Seite konnte nicht gezeichnet werden</translation>
    </message>
</context>
<context>
    <name>CardRecovery</name>
    <message>
        <source>its picture is missing</source>
        <translation>ihr Bild fehlt</translation>
    </message>
    <message>
        <source>the new card could not be written</source>
        <translation>die neue Karte konnte nicht geschrieben werden</translation>
    </message>
    <message>
        <source>the journal of open cards could not be updated</source>
        <translation>das Protokoll der geöffneten Karten konnte nicht aktualisiert werden</translation>
    </message>
</context>
<context>
    <name>CardRenderer</name>
    <message>
        <source>This custom greeting card was created with Velloma!</source>
        <translation>Diese persönliche Grußkarte wurde mit Velloma erstellt!</translation>
    </message>
    <message>
        <source> Go %1 to download a free trial copy.</source>
        <translation> Unter %1 gibt es eine kostenlose Testversion.</translation>
    </message>
</context>
<context>
    <name>CardSender</name>
    <message>
        <source>Your card went to %1, but Velloma could not record it in %2.</source>
        <translation>Ihre Karte wurde an %1 übergeben, aber Velloma konnte sie nicht in %2 vermerken.</translation>
    </message>
    <message>
        <source>The picture of the sent card &quot;%1&quot; cannot be read any more.</source>
        <translation>Das Bild der gesendeten Karte „%1“ kann nicht mehr gelesen werden.</translation>
    </message>
    <message>
        <source>Velloma could not write the picture of your card into its program folder, so the card was not sent. Check that the disk has room and the folder may be written to.</source>
        <translation>Velloma konnte das Bild Ihrer Karte nicht in seinen Programmordner schreiben, daher wurde die Karte nicht gesendet. Prüfen Sie, ob auf dem Datenträger genug Platz ist und ob in den Ordner geschrieben werden darf.</translation>
    </message>
    <message>
        <source>AOL isn&apos;t running. Do you want to launch AOL and send your card with it?</source>
        <translation>AOL läuft nicht. Möchten Sie AOL starten und Ihre Karte damit senden?</translation>
    </message>
</context>
<context>
    <name>CommandTable</name>
    <message>
        <source>&amp;Folder</source>
        <translation>&amp;Ordner</translation>
    </message>
    <message>
        <source>&amp;New...</source>
        <translation>&amp;Neu...</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>E&amp;xit Velloma</source>
        <translation>Velloma b&amp;eenden</translation>
    </message>
    <message>
        <source>&amp;Greeting</source>
        <translation>&amp;Grußkarte</translation>
    </message>
    <message>
        <source>&amp;New Greeting Cards</source>
        <translation>&amp;Neue Grußkarten</translation>
    </message>
    <message>
        <source>New &amp;Textbox</source>
        <translation>Neues &amp;Textfeld</translation>
    </message>
    <message>
        <source>&amp;Edit Textbox</source>
        <translation>Textfeld b&amp;earbeiten</translation>
    </message>
    <message>
        <source>De&amp;lete Textbox</source>
        <translation>Textfeld lösc&amp;hen</translation>
    </message>
    <message>
        <source>New &amp;Picturebox</source>
        <translation>Neues B&amp;ildfeld</translation>
    </message>
    <message>
        <source>Delete Picturebox</source>
        <translation>Bildfeld löschen</translation>
    </message>
    <message>
        <source>&amp;Find by Keyword or Artist</source>
        <translation>Nach Stichwort oder Künstler s&amp;uchen</translation>
    </message>
    <message>
        <source>&amp;Send Greeting</source>
        <translation>Grußkarte &amp;senden</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Drucken...</translation>
    </message>
    <message>
        <source>Print Pre&amp;view...</source>
        <translation>Druck&amp;vorschau...</translation>
    </message>
    <message>
        <source>Export as P&amp;DF...</source>
        <translation>Als &amp;PDF exportieren...</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>Re&amp;vert Card...</source>
        <translation>Karte &amp;zurücksetzen...</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>E&amp;xtras</translation>
    </message>
    <message>
        <source>Install Greeting Card Pack...</source>
        <translation>Grußkartenpaket installieren...</translation>
    </message>
    <message>
        <source>&amp;View Thumbnails...</source>
        <translation>&amp;Miniaturansichten anzeigen...</translation>
    </message>
    <message>
        <source>Sent &amp;Cards...</source>
        <translation>&amp;Gesendete Karten...</translation>
    </message>
    <message>
        <source>&amp;Spell Check...</source>
        <translation>&amp;Rechtschreibprüfung...</translation>
    </message>
    <message>
        <source>&amp;Options...</source>
        <translation>&amp;Optionen...</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Contents</source>
        <translation>Inhalt</translation>
    </message>
    <message>
        <source>Velloma Technical Support</source>
        <translation>Technischer Support für Velloma</translation>
    </message>
    <message>
        <source>Velloma Web Site</source>
        <translation>Velloma-Website</translation>
    </message>
    <message>
        <source>Orvenda Greeting Cards</source>
        <translation>Orvenda-Grußkarten</translation>
    </message>
    <message>
        <source>About Velloma</source>
        <translation>Über Velloma</translation>
    </message>
    <message>
        <source>Move selected items here</source>
        <translation>Ausgewählte Elemente hierher verschieben</translation>
    </message>
    <message>
        <source>Copy selected items here</source>
        <translation>Ausgewählte Elemente hierher kopieren</translation>
    </message>
    <message>
        <source>Cancel Menu</source>
        <translation>Menü schließen</translation>
    </message>
    <message>
        <source>Insert new text box</source>
        <translation>Neues Textfeld einfügen</translation>
    </message>
    <message>
        <source>Insert New Picturebox</source>
        <translation>Neues Bildfeld einfügen</translation>
    </message>
    <message>
        <source>Send selected card</source>
        <translation>Ausgewählte Karte senden</translation>
    </message>
    <message>
        <source>Print card</source>
        <translation>Karte drucken</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Font Name</source>
        <translation>Schriftart</translation>
    </message>
    <message>
        <source>Font Size</source>
        <translation>Schriftgröße</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Fett</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Kursiv</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>Unterstrichen</translation>
    </message>
    <message>
        <source>Text Color</source>
        <translation>Textfarbe</translation>
    </message>
    <message>
        <source>Left Align</source>
        <translation>Linksbündig</translation>
    </message>
    <message>
        <source>Center Align</source>
        <translation>Zentriert</translation>
    </message>
    <message>
        <source>Right Align</source>
        <translation>Rechtsbündig</translation>
    </message>
    <message>
        <source>Spell Check</source>
        <translation>Rechtschreibprüfung</translation>
    </message>
    <message>
        <source>List View</source>
        <translation>Listenansicht</translation>
    </message>
    <message>
        <source>Detail View</source>
        <translation>Detailansicht</translation>
    </message>
    <message>
        <source>Formatting</source>
        <translation>Formatierung</translation>
    </message>
    <message>
        <source>More tools</source>
        <translation>Weitere Werkzeuge</translation>
    </message>
</context>
<context>
    <name>DesktopMail</name>
    <message>
        <source>your desktop&apos;s mail program</source>
        <translation>das E-Mail-Programm Ihres Desktops</translation>
    </message>
</context>
<context>
    <name>DesktopMailDelivery</name>
    <message>
        <source>Velloma could not hand your card to %1: %2.

Your card is on the clipboard, so you can paste it into a message yourself.</source>
        <translation>Velloma konnte Ihre Karte nicht an %1 übergeben: %2.

Ihre Karte liegt in der Zwischenablage, Sie können sie also selbst in eine Nachricht einfügen.</translation>
    </message>
    <message>
        <source>the card could not be copied into %1</source>
        <translation>die Karte konnte nicht nach %1 kopiert werden</translation>
    </message>
    <message>
        <source>the message could not be written to %1</source>
        <translation>die Nachricht konnte nicht nach %1 geschrieben werden</translation>
    </message>
    <message>
        <source>the program &quot;%1&quot; was not found</source>
        <translation>das Programm „%1“ wurde nicht gefunden</translation>
    </message>
</context>
<context>
    <name>DirectMailDelivery</name>
    <message>
        <source>Mail Account Password</source>
        <translation>Passwort des E-Mail-Kontos</translation>
    </message>
    <message>
        <source>Enter at least one address in the To field.</source>
        <translation>Geben Sie im Feld „An“ mindestens eine Adresse ein.</translation>
    </message>
    <message>
        <source>These are not e-mail addresses Velloma can send to:
%1</source>
        <translation>An diese Adressen kann Velloma nicht senden:
%1</translation>
    </message>
    <message>
        <source>Velloma could not copy the picture of your card into %1, so it was not sent.</source>
        <translation>Velloma konnte das Bild Ihrer Karte nicht nach %1 kopieren, daher wurde sie nicht gesendet.</translation>
    </message>
    <message>
        <source>Set up your mail account first: Tools &gt; Options..., Mail Program, Account...</source>
        <translation>Richten Sie zuerst Ihr E-Mail-Konto ein: Extras &gt; Optionen..., E-Mail-Programm, Konto...</translation>
    </message>
    <message>
        <source>The card went to %1. It did not go to %2, who stay in the To field to send again.</source>
        <translation>Die Karte ging an %1. An %2 ging sie nicht; diese Empfänger bleiben im Feld „An“, um erneut zu senden.</translation>
    </message>
    <message>
        <source>Velloma test message</source>
        <translation>Velloma-Testnachricht</translation>
    </message>
    <message>
        <source>Velloma sent this message to check the settings of your mail account. You may delete it.</source>
        <translation>Velloma hat diese Nachricht gesendet, um die Einstellungen Ihres E-Mail-Kontos zu prüfen. Sie können sie löschen.</translation>
    </message>
    <message>
        <source>The test message went to %1.
The server answered: %2</source>
        <translation>Die Testnachricht ging an %1.
Der Server antwortete: %2</translation>
    </message>
</context>
<context>
    <name>FileOperation</name>
    <message>
        <source>move</source>
        <comment>Cannot ... / want to ... the folder</comment>
        <translation>verschieben</translation>
    </message>
    <message>
        <source>copy</source>
        <comment>Cannot ... / want to ... the folder</comment>
        <translation>kopieren</translation>
    </message>
    <message>
        <source>delete</source>
        <comment>Cannot ... / want to ... the folder</comment>
        <translation>löschen</translation>
    </message>
    <message>
        <source>Moving</source>
        <translation>Verschieben</translation>
    </message>
    <message>
        <source>Copying</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Deleting</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>The folder could not be created.</source>
        <translation>Der Ordner konnte nicht erstellt werden.</translation>
    </message>
    <message>
        <source>Cannot %1: no destination folder was given.</source>
        <translation>Es wurde kein Zielordner angegeben, daher lässt sich nichts %1.</translation>
    </message>
    <message>
        <source>Cannot find the specified file.</source>
        <translation>Die angegebene Datei wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>A file with this name already exists where the folder should be.</source>
        <translation>Dort, wo der Ordner entstehen soll, gibt es bereits eine Datei mit diesem Namen.</translation>
    </message>
    <message>
        <source>The folder &apos;%1&apos; does not exist.

Do you want to create it?</source>
        <translation>Der Ordner „%1“ existiert nicht.

Möchten Sie ihn erstellen?</translation>
    </message>
    <message>
        <source>This folder cannot be changed.</source>
        <translation>Dieser Ordner kann nicht geändert werden.</translation>
    </message>
    <message>
        <source>The source and destination file names are the same.</source>
        <translation>Quell- und Zieldateiname sind identisch.</translation>
    </message>
    <message>
        <source>The destination folder is a subfolder of the source folder.</source>
        <translation>Der Zielordner ist ein Unterordner des Quellordners.</translation>
    </message>
    <message>
        <source>Are you sure you want to delete these %1 items?</source>
        <translation>Möchten Sie diese %1 Elemente wirklich löschen?</translation>
    </message>
    <message>
        <source>Are you sure you want to remove the folder &apos;%1&apos; and all its contents?</source>
        <translation>Möchten Sie den Ordner „%1“ und seinen gesamten Inhalt wirklich entfernen?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete &apos;%1&apos;?</source>
        <translation>Möchten Sie „%1“ wirklich löschen?</translation>
    </message>
    <message>
        <source>

Deleted items cannot be recovered.</source>
        <translation>

Gelöschte Elemente können nicht wiederhergestellt werden.</translation>
    </message>
    <message>
        <source>Cannot %1 &apos;%2&apos;: %3</source>
        <translation>„%2“ lässt sich nicht %1: %3</translation>
    </message>
    <message>
        <source>A file or folder with the same name already exists in the destination.</source>
        <translation>Im Ziel gibt es bereits eine Datei oder einen Ordner mit demselben Namen.</translation>
    </message>
    <message>
        <source>This folder already contains a folder named &apos;%1&apos;.

If the files in the existing folder have the same names as files in the folder you are moving or copying, they will be replaced. Do you still want to %2 the folder?</source>
        <translation>Dieser Ordner enthält bereits einen Ordner namens „%1“.

Dateien im vorhandenen Ordner, die so heißen wie Dateien im verschobenen oder kopierten Ordner, werden ersetzt. Möchten Sie den Ordner trotzdem %2?</translation>
    </message>
    <message>
        <source>This folder already contains a file named &apos;%1&apos;.

Would you like to replace the existing file?</source>
        <translation>Dieser Ordner enthält bereits eine Datei namens „%1“.

Möchten Sie die vorhandene Datei ersetzen?</translation>
    </message>
    <message>
        <source>The folder &apos;%1&apos; could not be created.</source>
        <translation>Der Ordner „%1“ konnte nicht erstellt werden.</translation>
    </message>
    <message>
        <source>The existing item could not be replaced.</source>
        <translation>Das vorhandene Element konnte nicht ersetzt werden.</translation>
    </message>
</context>
<context>
    <name>FolderOperations</name>
    <message>
        <source>Unable to rename the selected folder.</source>
        <translation>Der ausgewählte Ordner kann nicht umbenannt werden.</translation>
    </message>
    <message>
        <source>New Folder</source>
        <translation>Neuer Ordner</translation>
    </message>
    <message>
        <source>New Folder(%1)</source>
        <translation>Neuer Ordner(%1)</translation>
    </message>
</context>
<context>
    <name>GivenFiles</name>
    <message>
        <source>Install the greeting card pack &quot;%1&quot;?</source>
        <translation>Das Grußkartenpaket „%1“ installieren?</translation>
    </message>
    <message>
        <source>Copy the card &quot;%1&quot; into which folder of your library?</source>
        <translation>In welchen Ordner Ihrer Bibliothek soll die Karte „%1“ kopiert werden?</translation>
    </message>
    <message>
        <source>The card could not be copied into your library: %1</source>
        <translation>Die Karte konnte nicht in Ihre Bibliothek kopiert werden: %1</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; could not be found.</source>
        <translation>Die Datei „%1“ wurde nicht gefunden.</translation>
    </message>
</context>
<context>
    <name>HelpViewer</name>
    <message>
        <source>Velloma Help</source>
        <translation>Velloma-Hilfe</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Inhalt</translation>
    </message>
    <message>
        <source>&amp;Index</source>
        <translation>In&amp;dex</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Zurück</translation>
    </message>
    <message>
        <source>&amp;Forward</source>
        <translation>&amp;Vorwärts</translation>
    </message>
    <message>
        <source>Type a word to look up</source>
        <translation>Suchbegriff eingeben</translation>
    </message>
    <message>
        <source>Look up</source>
        <translation>Nachschlagen</translation>
    </message>
    <message>
        <source>Help index</source>
        <translation>Hilfeindex</translation>
    </message>
    <message>
        <source>Help topic</source>
        <translation>Hilfethema</translation>
    </message>
    <message>
        <source>Look up:</source>
        <translation>Nachschlagen:</translation>
    </message>
</context>
<context>
    <name>HistoryCommands</name>
    <message>
        <source>Revert the card to how it was when you opened it? You can undo this afterwards.</source>
        <translation>Die Karte auf den Stand beim Öffnen zurücksetzen? Sie können dies anschließend rückgängig machen.</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Undo %1</source>
        <translation>Rückgängig: %1</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Redo %1</source>
        <translation>Wiederherstellen: %1</translation>
    </message>
</context>
<context>
    <name>KeywordsPanel</name>
    <message>
        <source>Keywords:</source>
        <translation>Stichwörter:</translation>
    </message>
    <message>
        <source>Keywords</source>
        <translation>Stichwörter</translation>
    </message>
    <message>
        <source>Artist:</source>
        <translation>Künstler:</translation>
    </message>
    <message>
        <source>Artist</source>
        <translation>Künstler</translation>
    </message>
    <message>
        <source>Edit Keywords</source>
        <translation>Stichwörter bearbeiten</translation>
    </message>
    <message>
        <source>Edit Artist</source>
        <translation>Künstler bearbeiten</translation>
    </message>
</context>
<context>
    <name>LibraryPane</name>
    <message>
        <source>Card folders</source>
        <translation>Kartenordner</translation>
    </message>
    <message>
        <source>Cards</source>
        <translation>Karten</translation>
    </message>
    <message>
        <source>Filename</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Designed By</source>
        <translation>Gestaltet von</translation>
    </message>
    <message>
        <source>Keywords</source>
        <translation>Stichwörter</translation>
    </message>
</context>
<context>
    <name>MailPreview</name>
    <message>
        <source>Your card will open in %1, ready to send.</source>
        <translation>Ihre Karte wird in %1 geöffnet und ist bereit zum Senden.</translation>
    </message>
    <message>
        <source>your mail account</source>
        <translation>Ihr E-Mail-Konto</translation>
    </message>
    <message>
        <source>Velloma sends your card itself, through your mail account.</source>
        <translation>Velloma sendet Ihre Karte selbst, über Ihr E-Mail-Konto.</translation>
    </message>
</context>
<context>
    <name>MailProgramLauncher</name>
    <message>
        <source>it could not be started</source>
        <translation>es konnte nicht gestartet werden</translation>
    </message>
    <message>
        <source>it stopped unexpectedly</source>
        <translation>es wurde unerwartet beendet</translation>
    </message>
    <message>
        <source>it ended with exit code %1</source>
        <translation>es wurde mit dem Exit-Code %1 beendet</translation>
    </message>
</context>
<context>
    <name>NodePaths</name>
    <message>
        <source>Cards and Stationery</source>
        <translation>Karten und Briefpapier</translation>
    </message>
</context>
<context>
    <name>OpenCards</name>
    <message>
        <source>its working copies could not be removed</source>
        <translation>ihre Arbeitskopien konnten nicht entfernt werden</translation>
    </message>
</context>
<context>
    <name>PackInstaller</name>
    <message>
        <source>%1 could not be read: %2</source>
        <translation>%1 konnte nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>%1 could not be created: %2</source>
        <translation>%1 konnte nicht erstellt werden: %2</translation>
    </message>
    <message>
        <source>%1 could not be written: %2</source>
        <translation>%1 konnte nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>The card %1 in the pack is damaged.</source>
        <translation>Die Karte %1 im Paket ist beschädigt.</translation>
    </message>
    <message>
        <source>The card library could not be put back as it was:</source>
        <translation>Die Kartenbibliothek konnte nicht in ihren vorherigen Zustand zurückversetzt werden:</translation>
    </message>
    <message>
        <source>The pack declares more than %1 of cards; no Greeting Card Pack is that large.</source>
        <translation>Das Paket gibt mehr als %1 an Karten an; so groß ist kein Grußkartenpaket.</translation>
    </message>
    <message>
        <source>The pack needs %1 of disk space, but only %2 is free where the card library is.</source>
        <translation>Das Paket benötigt %1 Speicherplatz, am Ort der Kartenbibliothek sind aber nur %2 frei.</translation>
    </message>
    <message>
        <source>The folder %1 could not be created.</source>
        <translation>Der Ordner %1 konnte nicht erstellt werden.</translation>
    </message>
    <message>
        <source>The folder %1 could not be created: %2</source>
        <translation>Der Ordner %1 konnte nicht erstellt werden: %2</translation>
    </message>
</context>
<context>
    <name>PackPlacement</name>
    <message>
        <source>%1 could not be moved to %2: %3</source>
        <translation>%1 konnte nicht nach %2 verschoben werden: %3</translation>
    </message>
    <message>
        <source>The folder %1 could not be created.</source>
        <translation>Der Ordner %1 konnte nicht erstellt werden.</translation>
    </message>
    <message>
        <source>%1 could not be removed.</source>
        <translation>%1 konnte nicht entfernt werden.</translation>
    </message>
    <message>
        <source>The folder %1 could not be removed.</source>
        <translation>Der Ordner %1 konnte nicht entfernt werden.</translation>
    </message>
</context>
<context>
    <name>PhotoDrop</name>
    <message>
        <source>This card already has %1 picture boxes. Drop the photo on one of them.</source>
        <translation>Diese Karte hat bereits %1 Bildfelder. Legen Sie das Foto auf einem davon ab.</translation>
    </message>
</context>
<context>
    <name>PhotoPan</name>
    <message>
        <source>Move Photo</source>
        <translation>Foto verschieben</translation>
    </message>
    <message>
        <source>Remove Photo</source>
        <translation>Foto entfernen</translation>
    </message>
</context>
<context>
    <name>PictureBoxDrag</name>
    <message>
        <source>Resize Picture Box</source>
        <translation>Bildfeldgröße ändern</translation>
    </message>
    <message>
        <source>Move Picture Box</source>
        <translation>Bildfeld verschieben</translation>
    </message>
</context>
<context>
    <name>PictureBoxes</name>
    <message>
        <source>Create a new Picturebox?</source>
        <translation>Ein neues Bildfeld erstellen?</translation>
    </message>
    <message>
        <source>Delete the selected Picturebox?</source>
        <translation>Das ausgewählte Bildfeld löschen?</translation>
    </message>
    <message>
        <source>Select Graphic file</source>
        <translation>Grafikdatei auswählen</translation>
    </message>
    <message>
        <source>New Picture Box</source>
        <translation>Neues Bildfeld</translation>
    </message>
    <message>
        <source>Delete Picture Box</source>
        <translation>Bildfeld löschen</translation>
    </message>
    <message>
        <source>Choose Photo</source>
        <translation>Foto wählen</translation>
    </message>
    <message>
        <source>Drop Photo</source>
        <translation>Foto ablegen</translation>
    </message>
</context>
<context>
    <name>PictureIO</name>
    <message>
        <source>The picture is too large (%1 × %2 pixels).</source>
        <translation>Das Bild ist zu groß (%1 × %2 Pixel).</translation>
    </message>
    <message>
        <source>The picture file is incomplete.</source>
        <translation>Die Bilddatei ist unvollständig.</translation>
    </message>
    <message>
        <source>This is not a readable picture: %1</source>
        <translation>Dies ist kein lesbares Bild: %1</translation>
    </message>
    <message>
        <source>Unknown kind of picture: %1</source>
        <translation>Unbekanntes Bildformat: %1</translation>
    </message>
    <message>
        <source>All Pictures (%1);;Graphic Files (*.bmp *.jpg *.gif)</source>
        <translation>Alle Bilder (%1);;Grafikdateien (*.bmp *.jpg *.gif)</translation>
    </message>
    <message>
        <source>Cannot open %1: %2</source>
        <translation>%1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
</context>
<context>
    <name>PngFile</name>
    <message>
        <source>Unable to write to %1: %2</source>
        <translation>In %1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Unable to set the permissions of %1.</source>
        <translation>Die Zugriffsrechte von %1 können nicht gesetzt werden.</translation>
    </message>
</context>
<context>
    <name>PrintSetupDialog</name>
    <message>
        <source>Page Setup</source>
        <translation>Seite einrichten</translation>
    </message>
    <message>
        <source>How do you want to print the card?</source>
        <translation>Wie möchten Sie die Karte drucken?</translation>
    </message>
    <message>
        <source>&amp;Flat: the card alone, as large as the paper allows</source>
        <translation>&amp;Flach: nur die Karte, so groß wie das Papier es erlaubt</translation>
    </message>
    <message>
        <source>&amp;Half-fold: one sheet folded once (inside on the back of the sheet)</source>
        <translation>&amp;Halbfalz: ein Blatt, einmal gefaltet (Innenseite auf der Blattrückseite)</translation>
    </message>
    <message>
        <source>&amp;Quarter-fold: one sheet folded twice, printed on one side</source>
        <translation>&amp;Viertelfalz: ein Blatt, zweimal gefaltet, einseitig bedruckt</translation>
    </message>
    <message>
        <source>&amp;Inside message (folded cards):</source>
        <translation>&amp;Innentext (gefaltete Karten):</translation>
    </message>
    <message>
        <source>Inside message</source>
        <translation>Innentext</translation>
    </message>
    <message>
        <source>Print &quot;%1&quot; on the &amp;back</source>
        <translation>„%1“ auf die &amp;Rückseite drucken</translation>
    </message>
</context>
<context>
    <name>SaveTarget</name>
    <message>
        <source>This file already exists. Do you want to overwrite it?</source>
        <translation>Diese Datei existiert bereits. Möchten Sie sie überschreiben?</translation>
    </message>
    <message>
        <source>The card could not be saved as &quot;%1&quot;: %2</source>
        <translation>Die Karte konnte nicht als „%1“ gespeichert werden: %2</translation>
    </message>
</context>
<context>
    <name>SendProgress</name>
    <message>
        <source>Sending</source>
        <translation>Senden</translation>
    </message>
    <message>
        <source>Sending progress</source>
        <translation>Sendefortschritt</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Cancelling...</source>
        <translation>Wird abgebrochen...</translation>
    </message>
    <message>
        <source> (message %1 of %2)</source>
        <translation> (Nachricht %1 von %2)</translation>
    </message>
    <message>
        <source>Connecting to %1...</source>
        <translation>Verbindung mit %1 wird hergestellt...</translation>
    </message>
    <message>
        <source>Sending your card...</source>
        <translation>Ihre Karte wird gesendet...</translation>
    </message>
    <message>
        <source>Done.</source>
        <translation>Fertig.</translation>
    </message>
</context>
<context>
    <name>ShellServices</name>
    <message>
        <source>Could not find the Velloma help file!</source>
        <translation>Die Velloma-Hilfedatei wurde nicht gefunden!</translation>
    </message>
</context>
<context>
    <name>SmtpFailure</name>
    <message>
        <source>Could not reach %1: %2</source>
        <translation>%1 ist nicht erreichbar: %2</translation>
    </message>
    <message>
        <source>The server answered: %1</source>
        <translation>Der Server antwortete: %1</translation>
    </message>
    <message>
        <source>The connection to %1 stopped while the card was being sent. It may or may not have arrived; Velloma did not send it again.</source>
        <translation>Die Verbindung zu %1 brach ab, während die Karte gesendet wurde. Sie ist vielleicht angekommen, vielleicht nicht; Velloma hat sie nicht erneut gesendet.</translation>
    </message>
    <message>
        <source>the server did not answer within %1 seconds.</source>
        <translation>der Server hat nicht innerhalb von %1 Sekunden geantwortet.</translation>
    </message>
    <message>
        <source>Sending through %1 failed: %2</source>
        <translation>Das Senden über %1 ist fehlgeschlagen: %2</translation>
    </message>
    <message>
        <source>The server refused a recipient of the card.</source>
        <translation>Der Server hat einen Empfänger der Karte abgelehnt.</translation>
    </message>
    <message>
        <source>The server refused to send mail from your address.</source>
        <translation>Der Server lehnt es ab, E-Mails von Ihrer Adresse zu senden.</translation>
    </message>
    <message>
        <source>The server refused the password.</source>
        <translation>Der Server hat das Passwort abgelehnt.</translation>
    </message>
    <message>
        <source>The server offers no way to log in that Velloma can use.</source>
        <translation>Der Server bietet kein Anmeldeverfahren an, das Velloma nutzen kann.</translation>
    </message>
    <message>
        <source>no server of that name was found.</source>
        <translation>es wurde kein Server dieses Namens gefunden.</translation>
    </message>
    <message>
        <source>nothing answered on port %1.</source>
        <translation>auf Port %1 hat nichts geantwortet.</translation>
    </message>
    <message>
        <source>The certificate of %1 is not trusted, so the connection may not be safe. Velloma did not send the card.</source>
        <translation>Dem Zertifikat von %1 wird nicht vertraut, daher ist die Verbindung womöglich nicht sicher. Velloma hat die Karte nicht gesendet.</translation>
    </message>
    <message>
        <source>Could not make a secure connection to %1: %2</source>
        <translation>Es konnte keine sichere Verbindung zu %1 hergestellt werden: %2</translation>
    </message>
    <message>
        <source>%1 does not offer a secure connection (STARTTLS) on port %2. Check the security setting of your mail account.</source>
        <translation>%1 bietet auf Port %2 keine sichere Verbindung (STARTTLS) an. Prüfen Sie die Sicherheitseinstellung Ihres E-Mail-Kontos.</translation>
    </message>
    <message>
        <source>Sending was cancelled.</source>
        <translation>Das Senden wurde abgebrochen.</translation>
    </message>
    <message>
        <source>The server did not accept the card.</source>
        <translation>Der Server hat die Karte nicht angenommen.</translation>
    </message>
</context>
<context>
    <name>SmtpSender</name>
    <message>
        <source>The address of your mail account, &quot;%1&quot;, is not one Velloma can send from.</source>
        <translation>Von der Adresse Ihres E-Mail-Kontos, „%1“, kann Velloma nicht senden.</translation>
    </message>
    <message>
        <source>The card has no recipient.</source>
        <translation>Die Karte hat keinen Empfänger.</translation>
    </message>
    <message>
        <source>Velloma could not start sending (the mail library did not start).</source>
        <translation>Velloma konnte das Senden nicht beginnen (die Mail-Bibliothek ist nicht gestartet).</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a server name Velloma can use.</source>
        <translation>„%1“ ist kein Servername, den Velloma verwenden kann.</translation>
    </message>
    <message>
        <source>Velloma could not put the message together (out of memory).</source>
        <translation>Velloma konnte die Nachricht nicht zusammenstellen (kein Speicher mehr).</translation>
    </message>
</context>
<context>
    <name>SpellCheckCommand</name>
    <message>
        <source>Spell Check</source>
        <translation>Rechtschreibprüfung</translation>
    </message>
</context>
<context>
    <name>SpellCheckDialog</name>
    <message>
        <source>Spelling</source>
        <translation>Rechtschreibung</translation>
    </message>
    <message>
        <source>Sentence</source>
        <translation>Satz</translation>
    </message>
    <message>
        <source>Change to</source>
        <translation>Ändern in</translation>
    </message>
    <message>
        <source>Suggestions</source>
        <translation>Vorschläge</translation>
    </message>
    <message>
        <source>C&amp;hange to:</source>
        <translation>Ä&amp;ndern in:</translation>
    </message>
    <message>
        <source>Su&amp;ggestions:</source>
        <translation>&amp;Vorschläge:</translation>
    </message>
    <message>
        <source>&amp;Ignore</source>
        <translation>&amp;Ignorieren</translation>
    </message>
    <message>
        <source>I&amp;gnore All</source>
        <translation>&amp;Alle ignorieren</translation>
    </message>
    <message>
        <source>&amp;Change</source>
        <translation>Än&amp;dern</translation>
    </message>
    <message>
        <source>Change A&amp;ll</source>
        <translation>Alle änd&amp;ern</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>Hin&amp;zufügen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Doubled word:</source>
        <translation>Doppeltes Wort:</translation>
    </message>
    <message>
        <source>Not in dictionary:</source>
        <translation>Nicht im Wörterbuch:</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>The spelling check is complete.</source>
        <translation>Die Rechtschreibprüfung ist abgeschlossen.</translation>
    </message>
</context>
<context>
    <name>SpellDictionariesDialog</name>
    <message>
        <source>User Dictionaries</source>
        <translation>Benutzerwörterbücher</translation>
    </message>
    <message>
        <source>Dictionary</source>
        <translation>Wörterbuch</translation>
    </message>
    <message>
        <source>Words</source>
        <translation>Wörter</translation>
    </message>
    <message>
        <source>Word</source>
        <translation>Wort</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>Hin&amp;zufügen</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Dictionary:</source>
        <translation>Wörterbuch:</translation>
    </message>
    <message>
        <source>Word:</source>
        <translation>Wort:</translation>
    </message>
</context>
<context>
    <name>SpellOptionsDialog</name>
    <message>
        <source>Spelling Options</source>
        <translation>Rechtschreiboptionen</translation>
    </message>
    <message>
        <source>Ignore words in &amp;UPPERCASE</source>
        <translation>Wörter in &amp;GROSSBUCHSTABEN ignorieren</translation>
    </message>
    <message>
        <source>Ignore words with &amp;numbers</source>
        <translation>Wörter mit &amp;Zahlen ignorieren</translation>
    </message>
    <message>
        <source>Ignore words in &amp;MiXed case</source>
        <translation>Wörter in ge&amp;mischter Groß-/Kleinschreibung ignorieren</translation>
    </message>
    <message>
        <source>Ignore &amp;Internet and e-mail addresses</source>
        <translation>&amp;Internet- und E-Mail-Adressen ignorieren</translation>
    </message>
    <message>
        <source>Report &amp;doubled words</source>
        <translation>&amp;Doppelte Wörter melden</translation>
    </message>
    <message>
        <source>Main dictionary</source>
        <translation>Hauptwörterbuch</translation>
    </message>
    <message>
        <source>Main &amp;dictionary:</source>
        <translation>Haupt&amp;wörterbuch:</translation>
    </message>
</context>
<context>
    <name>Speller</name>
    <message>
        <source>The spelling dictionary &quot;%1&quot; is not installed, so the text cannot be checked.

Choose an installed dictionary with Tools, Options..., Spell Check Options, or install this one (for &quot;en_US&quot;: the package hunspell-en-us).</source>
        <translation>Das Wörterbuch „%1“ ist nicht installiert, daher kann der Text nicht geprüft werden.

Wählen Sie unter Extras, Optionen..., Rechtschreibprüfung, Optionen ein installiertes Wörterbuch, oder installieren Sie dieses (für „en_US“: das Paket hunspell-en-us).</translation>
    </message>
</context>
<context>
    <name>TextBoxDrag</name>
    <message>
        <source>Move Text Box</source>
        <translation>Textfeld verschieben</translation>
    </message>
    <message>
        <source>Resize Text Box</source>
        <translation>Textfeldgröße ändern</translation>
    </message>
</context>
<context>
    <name>TextBoxEditor</name>
    <message>
        <source>Edit Text</source>
        <translation>Text bearbeiten</translation>
    </message>
</context>
<context>
    <name>TextBoxStyle</name>
    <message>
        <source>Bold</source>
        <translation>Fett</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Kursiv</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>Unterstrichen</translation>
    </message>
    <message>
        <source>Text Color</source>
        <translation>Textfarbe</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Schriftart</translation>
    </message>
    <message>
        <source>Font Size</source>
        <translation>Schriftgröße</translation>
    </message>
    <message>
        <source>Left Align</source>
        <translation>Linksbündig</translation>
    </message>
    <message>
        <source>Center Align</source>
        <translation>Zentriert</translation>
    </message>
    <message>
        <source>Right Align</source>
        <translation>Rechtsbündig</translation>
    </message>
</context>
<context>
    <name>TextBoxes</name>
    <message>
        <source>Create a new Textbox?</source>
        <translation>Ein neues Textfeld erstellen?</translation>
    </message>
    <message>
        <source>New Text Box</source>
        <translation>Neues Textfeld</translation>
    </message>
    <message>
        <source>Delete the selected Textbox?</source>
        <translation>Das ausgewählte Textfeld löschen?</translation>
    </message>
    <message>
        <source>Delete Text Box</source>
        <translation>Textfeld löschen</translation>
    </message>
</context>
<context>
    <name>Tfrm_About</name>
    <message>
        <source>Bitmap image is not valid.</source>
        <translation>Das Bitmap-Bild ist ungültig.</translation>
    </message>
    <message>
        <source>Version: %1.%2.%3.%4</source>
        <translation>Version: %1.%2.%3.%4</translation>
    </message>
    <message>
        <source>Velloma banner</source>
        <translation>Velloma-Banner</translation>
    </message>
    <message>
        <source>Version 0.0.0</source>
        <translation>Version 0.0.0</translation>
    </message>
    <message>
        <source>A Tarsel Software product</source>
        <translation>Ein Produkt von Tarsel Software</translation>
    </message>
    <message>
        <source>For Outlook Express and Outlook 2000</source>
        <translation>Für Outlook Express und Outlook 2000</translation>
    </message>
    <message>
        <source>For America Online</source>
        <translation>Für America Online</translation>
    </message>
    <message>
        <source>AOL Forum: </source>
        <translation>AOL-Forum: </translation>
    </message>
    <message>
        <source>Keyword : %1</source>
        <translation>Stichwort: %1</translation>
    </message>
    <message>
        <source>On the Web:</source>
        <translation>Im Web:</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>Tfrm_DefaultPack</name>
    <message>
        <source>Welcome to Velloma!</source>
        <translation>Willkommen bei Velloma!</translation>
    </message>
    <message>
        <source>Installing default VLM Welcome Pack...please wait.</source>
        <translation>Das VLM-Willkommenspaket wird installiert... bitte warten.</translation>
    </message>
</context>
<context>
    <name>Tfrm_Find</name>
    <message>
        <source>Nothing entered to search for.</source>
        <translation>Es wurde kein Suchbegriff eingegeben.</translation>
    </message>
    <message>
        <source>Find what:</source>
        <translation>Suchen nach:</translation>
    </message>
    <message>
        <source>Find what</source>
        <translation>Suchen nach</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Anhalten</translation>
    </message>
    <message>
        <source>Look at</source>
        <translation>Suchen in</translation>
    </message>
    <message>
        <source>Keywords</source>
        <translation>Stichwörter</translation>
    </message>
    <message>
        <source>Artist&apos;s Name</source>
        <translation>Künstlername</translation>
    </message>
    <message>
        <source>Results:</source>
        <translation>Ergebnisse:</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Ergebnisse</translation>
    </message>
    <message>
        <source>Filename</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Open Selected</source>
        <translation>Auswahl öffnen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Results - %1</source>
        <translation>Ergebnisse – %1</translation>
    </message>
</context>
<context>
    <name>Tfrm_MailAccount</name>
    <message>
        <source>Your &amp;name:</source>
        <translation>Ihr &amp;Name:</translation>
    </message>
    <message>
        <source>&amp;E-mail address:</source>
        <translation>&amp;E-Mail-Adresse:</translation>
    </message>
    <message>
        <source>Outgoing &amp;server:</source>
        <translation>Postausgangs&amp;server:</translation>
    </message>
    <message>
        <source>&amp;Port:</source>
        <translation>&amp;Port:</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Se&amp;curity:</source>
        <translation>Si&amp;cherheit:</translation>
    </message>
    <message>
        <source>SSL/TLS</source>
        <translation>SSL/TLS</translation>
    </message>
    <message>
        <source>STARTTLS</source>
        <translation>STARTTLS</translation>
    </message>
    <message>
        <source>Plain (not secure)</source>
        <translation>Unverschlüsselt (nicht sicher)</translation>
    </message>
    <message>
        <source>Plain sends your password and your cards readable by anyone on the way. Use it only for a server on this computer.</source>
        <translation>Unverschlüsselt sendet Ihr Passwort und Ihre Karten für jeden auf dem Weg lesbar. Verwenden Sie dies nur für einen Server auf diesem Computer.</translation>
    </message>
    <message>
        <source>&amp;User name:</source>
        <translation>&amp;Benutzername:</translation>
    </message>
    <message>
        <source>Pass&amp;word:</source>
        <translation>Pass&amp;wort:</translation>
    </message>
    <message>
        <source>Kept in your desktop&apos;s keyring, never in a file.</source>
        <translation>Wird im Schlüsselbund Ihres Desktops aufbewahrt, nie in einer Datei.</translation>
    </message>
    <message>
        <source>Send &amp;test message</source>
        <translation>&amp;Testnachricht senden</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Fill in the e-mail address, the outgoing server and the user name first.</source>
        <translation>Füllen Sie zuerst die E-Mail-Adresse, den Postausgangsserver und den Benutzernamen aus.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not an e-mail address Velloma can send from.</source>
        <translation>„%1“ ist keine E-Mail-Adresse, von der Velloma senden kann.</translation>
    </message>
    <message>
        <source>The keyring did not take the password, so Velloma will ask for it at each send.</source>
        <translation>Der Schlüsselbund hat das Passwort nicht übernommen, daher fragt Velloma bei jedem Senden danach.</translation>
    </message>
</context>
<context>
    <name>Tfrm_MailCard</name>
    <message>
        <source>No signature file selected. Click the Browse button to select a signature file.</source>
        <translation>Keine Signaturdatei ausgewählt. Klicken Sie auf „Durchsuchen...“, um eine Signaturdatei auszuwählen.</translation>
    </message>
    <message>
        <source>Creating a Signature File:
<byte value="xd"/>
<byte value="xd"/>1. Use your favorite editor to create a custom signature file and save it with a &quot;.txt&quot; extension.
<byte value="xd"/>
<byte value="xd"/>2. After you&apos;ve created your signature file, you may then click the &quot;Browse...&quot; button to select it as the active signature file.</source>
        <translation>Eine Signaturdatei erstellen:
<byte value="xd"/>
<byte value="xd"/>1. Erstellen Sie mit Ihrem bevorzugten Editor eine eigene Signaturdatei und speichern Sie sie mit der Endung „.txt“.
<byte value="xd"/>
<byte value="xd"/>2. Danach können Sie auf „Durchsuchen...“ klicken und sie als aktive Signaturdatei auswählen.</translation>
    </message>
    <message>
        <source>Preview Greeting Card</source>
        <translation>Vorschau der Grußkarte</translation>
    </message>
    <message>
        <source>Message preview</source>
        <translation>Nachrichtenvorschau</translation>
    </message>
    <message>
        <source>Card picture</source>
        <translation>Kartenbild</translation>
    </message>
    <message>
        <source>&lt;Plain message text from Textbox&gt;</source>
        <translation>&lt;Nachrichtentext aus dem Textfeld&gt;</translation>
    </message>
    <message>
        <source>&lt;Signature&gt;</source>
        <translation>&lt;Signatur&gt;</translation>
    </message>
    <message>
        <source>To:</source>
        <translation>An:</translation>
    </message>
    <message>
        <source>CC:</source>
        <translation>Cc:</translation>
    </message>
    <message>
        <source>Subject:</source>
        <translation>Betreff:</translation>
    </message>
    <message>
        <source>Signature Option</source>
        <translation>Signatur</translation>
    </message>
    <message>
        <source>Include Signature</source>
        <translation>Signatur anfügen</translation>
    </message>
    <message>
        <source>Signature file</source>
        <translation>Signaturdatei</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Durchsuchen...</translation>
    </message>
    <message>
        <source>Include Greeting Message as plain text.</source>
        <translation>Grußtext als reinen Text beifügen.</translation>
    </message>
    <message>
        <source>Include Velloma Promo</source>
        <translation>Velloma-Hinweis beifügen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Save As File...</source>
        <translation>Als Datei speichern...</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Erstellen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Send to each person separately</source>
        <translation>An jede Person einzeln senden</translation>
    </message>
    <message>
        <source>Attach the card as a file</source>
        <translation>Karte als Datei anhängen</translation>
    </message>
</context>
<context>
    <name>Tfrm_New</name>
    <message>
        <source>VLM Orvenda cards</source>
        <translation>VLM-Orvenda-Karten</translation>
    </message>
    <message>
        <source>Add your own Images, Pictures and Photos to Velloma:</source>
        <translation>Eigene Bilder, Grafiken und Fotos zu Velloma hinzufügen:</translation>
    </message>
    <message>
        <source>To import a favorite graphic file into Velloma, click the browse button below and select the image you wish to import.</source>
        <translation>Um eine Lieblingsgrafik in Velloma zu übernehmen, klicken Sie unten auf „Durchsuchen...“ und wählen Sie das gewünschte Bild aus.</translation>
    </message>
    <message>
        <source>Download additional Cards and Stationery from our Web Site:</source>
        <translation>Weitere Karten und Briefpapier von unserer Website herunterladen:</translation>
    </message>
    <message>
        <source>Our VLM Orvenda is a line of greeting cards created by popular artists who have generously provided us with some of their newest, finest designs.</source>
        <translation>VLM Orvenda ist eine Grußkartenreihe beliebter Künstler, die uns großzügig einige ihrer neuesten und schönsten Entwürfe überlassen haben.</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Orvenda</source>
        <translation>Orvenda</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Durchsuchen...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Select Graphic file</source>
        <translation>Grafikdatei auswählen</translation>
    </message>
    <message>
        <source>Overwrite existing Greeting Card?</source>
        <translation>Vorhandene Grußkarte überschreiben?</translation>
    </message>
</context>
<context>
    <name>Tfrm_Options</name>
    <message>
        <source>Include Greeting Message as plain text.</source>
        <translation>Grußtext als reinen Text beifügen.</translation>
    </message>
    <message>
        <source>Include Velloma promo when sending a greeting.</source>
        <translation>Beim Senden einer Grußkarte einen Velloma-Hinweis beifügen.</translation>
    </message>
    <message>
        <source>Signature File</source>
        <translation>Signaturdatei</translation>
    </message>
    <message>
        <source>Append Signature File</source>
        <translation>Signaturdatei anfügen</translation>
    </message>
    <message>
        <source>Signature File:</source>
        <translation>Signaturdatei:</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Durchsuchen...</translation>
    </message>
    <message>
        <source>Spell Check</source>
        <translation>Rechtschreibprüfung</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Dictionaries</source>
        <translation>Wörterbücher</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Mail Program</source>
        <translation>E-Mail-Programm</translation>
    </message>
    <message>
        <source>Send cards with:</source>
        <translation>Karten senden mit:</translation>
    </message>
    <message>
        <source>Send cards with</source>
        <translation>Karten senden mit</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>Desktop default (xdg-email)</source>
        <translation>Desktop-Standard (xdg-email)</translation>
    </message>
    <message>
        <source>No signature file selected. Click the Browse button to select a signature file.</source>
        <translation>Keine Signaturdatei ausgewählt. Klicken Sie auf „Durchsuchen...“, um eine Signaturdatei auszuwählen.</translation>
    </message>
    <message>
        <source>Account...</source>
        <translation>Konto...</translation>
    </message>
    <message>
        <source>Velloma sends it (your mail account)</source>
        <translation>Velloma sendet sie (Ihr E-Mail-Konto)</translation>
    </message>
</context>
<context>
    <name>Tfrm_Pack</name>
    <message>
        <source>... and %1 more.</source>
        <translation>... und %1 weitere.</translation>
    </message>
    <message>
        <source>Installed Greeting Card Packs</source>
        <translation>Installierte Grußkartenpakete</translation>
    </message>
    <message>
        <source>Greeting Card Pack</source>
        <translation>Grußkartenpaket</translation>
    </message>
    <message>
        <source>Filename</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>Date Installed</source>
        <translation>Installiert am</translation>
    </message>
    <message>
        <source>Number of Images</source>
        <translation>Anzahl der Bilder</translation>
    </message>
    <message>
        <source>Installing a new Greeting Pack</source>
        <translation>Ein neues Grußkartenpaket installieren</translation>
    </message>
    <message>
        <source>Click the &quot;Install Pack&quot; button below and select the Greeting Pack you&apos;ve downloaded. These files have a &quot;.vlp&quot; extension.</source>
        <translation>Klicken Sie unten auf „Paket installieren“ und wählen Sie das heruntergeladene Grußkartenpaket aus. Diese Dateien haben die Endung „.vlp“.</translation>
    </message>
    <message>
        <source>(If you haven&apos;t downloaded a Greeting Card Pack yet, click the &quot;More Greeting Card Packs&quot; button below to find the pack you want.) </source>
        <translation>(Falls Sie noch kein Grußkartenpaket heruntergeladen haben, klicken Sie unten auf „Weitere Grußkartenpakete“, um das gewünschte Paket zu finden.) </translation>
    </message>
    <message>
        <source>After the installation is complete, you should see your new Greeting Card Pack listed above. You may then close this window and browse through your new cards in the main Velloma window.</source>
        <translation>Nach der Installation erscheint Ihr neues Grußkartenpaket oben in der Liste. Sie können dieses Fenster dann schließen und Ihre neuen Karten im Velloma-Hauptfenster durchsehen.</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Install Pack</source>
        <translation>Paket installieren</translation>
    </message>
    <message>
        <source>More Greeting Card Packs</source>
        <translation>Weitere Grußkartenpakete</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Select Greeting Card Pack</source>
        <translation>Grußkartenpaket auswählen</translation>
    </message>
    <message>
        <source>Greeting Card Packs (*.vlp)</source>
        <translation>Grußkartenpakete (*.vlp)</translation>
    </message>
    <message>
        <source>The Greeting Card Pack could not be installed.

%1</source>
        <translation>Das Grußkartenpaket konnte nicht installiert werden.

%1</translation>
    </message>
    <message>
        <source>The cards of the Greeting Card Pack were copied into the library, but the installation could not be recorded in the settings.</source>
        <translation>Die Karten des Grußkartenpakets wurden in die Bibliothek kopiert, aber die Installation konnte nicht in den Einstellungen vermerkt werden.</translation>
    </message>
    <message>
        <source>The select Greeting Card Pack has been installed.

These entries were left out because they point outside the card library:
%1</source>
        <translation>Das ausgewählte Grußkartenpaket wurde installiert.

Diese Einträge wurden ausgelassen, weil sie außerhalb der Kartenbibliothek liegen:
%1</translation>
    </message>
    <message>
        <source>The select Greeting Card Pack has been installed.</source>
        <translation>Das ausgewählte Grußkartenpaket wurde installiert.</translation>
    </message>
</context>
<context>
    <name>Tfrm_PasteCard</name>
    <message>
        <source>Greeting Card creation completed!</source>
        <translation>Die Grußkarte ist fertig!</translation>
    </message>
    <message>
        <source>Your new greeting card has been created and copied to the clipboard. You may now insert your greeting card into an email message.</source>
        <translation>Ihre neue Grußkarte wurde erstellt und in die Zwischenablage kopiert. Sie können sie jetzt in eine E-Mail einfügen.</translation>
    </message>
    <message>
        <source>To insert your greeting card follow these steps:</source>
        <translation>So fügen Sie Ihre Grußkarte ein:</translation>
    </message>
    <message>
        <source>Place your cursor into an email message.</source>
        <translation>Setzen Sie den Cursor in eine E-Mail.</translation>
    </message>
    <message>
        <source>Hold down your CTRL (Control) Key and press the &quot;V&quot; key on your keyboard.</source>
        <translation>Halten Sie die Strg-Taste gedrückt und drücken Sie die Taste „V“.</translation>
    </message>
    <message>
        <source>You&apos;re done! Your new greeting card is now ready to send. : )</source>
        <translation>Fertig! Ihre neue Grußkarte kann jetzt gesendet werden. : )</translation>
    </message>
    <message>
        <source>Save As File...</source>
        <translation>Als Datei speichern...</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>Tfrm_SentCards</name>
    <message>
        <source>The record of sent cards (%1) cannot be read.</source>
        <translation>Die Liste der gesendeten Karten (%1) kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The record of sent cards (%1) could not be changed; nothing was deleted.</source>
        <translation>Die Liste der gesendeten Karten (%1) konnte nicht geändert werden; es wurde nichts gelöscht.</translation>
    </message>
    <message>
        <source>Delete %1 from the record of sent cards? Their pictures are deleted too.</source>
        <translation>%1 aus der Liste der gesendeten Karten löschen? Die zugehörigen Bilder werden ebenfalls gelöscht.</translation>
    </message>
    <message>
        <source>Sent Cards</source>
        <translation>Gesendete Karten</translation>
    </message>
    <message>
        <source>Sent cards</source>
        <translation>Gesendete Karten</translation>
    </message>
    <message>
        <source>Sent</source>
        <translation>Gesendet</translation>
    </message>
    <message>
        <source>Card</source>
        <translation>Karte</translation>
    </message>
    <message>
        <source>To</source>
        <translation>An</translation>
    </message>
    <message>
        <source>CC</source>
        <translation>Cc</translation>
    </message>
    <message>
        <source>Subject</source>
        <translation>Betreff</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>Programm</translation>
    </message>
    <message>
        <source>&amp;Open Picture</source>
        <translation>Bild ö&amp;ffnen</translation>
    </message>
    <message>
        <source>&amp;Send Again...</source>
        <translation>&amp;Erneut senden...</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>the card sent to &quot;%1&quot;</source>
        <translation>die an „%1“ gesendete Karte</translation>
    </message>
    <message>
        <source>%1 sent cards</source>
        <translation>%1 gesendete Karten</translation>
    </message>
</context>
<context>
    <name>Tfrm_Thumb</name>
    <message>
        <source>Loading Thumbnails....</source>
        <translation>Miniaturansichten werden geladen....</translation>
    </message>
    <message>
        <source>Thumbnails</source>
        <translation>Miniaturansichten</translation>
    </message>
</context>
<context>
    <name>Tfrm_VLMMain</name>
    <message>
        <source>Error occurred!</source>
        <translation>Ein Fehler ist aufgetreten!</translation>
    </message>
</context>
<context>
    <name>ThumbPanel</name>
    <message>
        <source>Card picture</source>
        <translation>Kartenbild</translation>
    </message>
    <message>
        <source>Thumbnail rows</source>
        <translation>Miniaturansichtszeilen</translation>
    </message>
</context>
<context>
    <name>ThumbnailCache</name>
    <message>
        <source>There is no thumbnail to keep for %1.</source>
        <translation>Für %1 gibt es keine Miniaturansicht zum Speichern.</translation>
    </message>
    <message>
        <source>The folder %1 could not be created.</source>
        <translation>Der Ordner %1 konnte nicht erstellt werden.</translation>
    </message>
</context>
<context>
    <name>ThunderbirdProfile</name>
    <message>
        <source>Thunderbird has no e-mail account yet. Set one up in Thunderbird, or choose another mail program in Tools &gt; Options &gt; Mail Program.</source>
        <translation>In Thunderbird ist noch kein E-Mail-Konto eingerichtet. Richten Sie eines in Thunderbird ein oder wählen Sie unter Extras &gt; Optionen &gt; E-Mail-Programm ein anderes E-Mail-Programm.</translation>
    </message>
</context>
<context>
    <name>VellomaError</name>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>„%1“ ist keine gültige ganze Zahl</translation>
    </message>
    <message>
        <source>Unable to write to %1</source>
        <translation>In %1 kann nicht geschrieben werden</translation>
    </message>
</context>
<context>
    <name>WriteFailure</name>
    <message>
        <source>the folder is read-only</source>
        <translation>der Ordner ist schreibgeschützt</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>der Datenträger ist voll</translation>
    </message>
    <message>
        <source>the card file could not be written</source>
        <translation>die Kartendatei konnte nicht geschrieben werden</translation>
    </message>
</context>
<context>
    <name>ZipComponent</name>
    <message>
        <source>unknown error</source>
        <translation>unbekannter Fehler</translation>
    </message>
    <message>
        <source>The archive %1 does not exist.</source>
        <translation>Das Archiv %1 existiert nicht.</translation>
    </message>
    <message>
        <source>%1 is not a ZIP archive, or it is incomplete.</source>
        <translation>%1 ist kein ZIP-Archiv oder ist unvollständig.</translation>
    </message>
    <message>
        <source>The archive %1 is damaged or incomplete.</source>
        <translation>Das Archiv %1 ist beschädigt oder unvollständig.</translation>
    </message>
    <message>
        <source>The archive %1 could not be opened: %2</source>
        <translation>Das Archiv %1 konnte nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>No archive name was given.</source>
        <translation>Es wurde kein Archivname angegeben.</translation>
    </message>
    <message>
        <source>The archive %1 could not be written: %2</source>
        <translation>Das Archiv %1 konnte nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>The password is wrong for %1.</source>
        <translation>Das Passwort für %1 ist falsch.</translation>
    </message>
    <message>
        <source>%1 is encrypted and needs a password.</source>
        <translation>%1 ist verschlüsselt und benötigt ein Passwort.</translation>
    </message>
    <message>
        <source>%1 could not be decrypted: the password is wrong or the archive is damaged.</source>
        <translation>%1 konnte nicht entschlüsselt werden: Das Passwort ist falsch oder das Archiv ist beschädigt.</translation>
    </message>
    <message>
        <source>%1 is damaged (its checksum does not match).</source>
        <translation>%1 ist beschädigt (die Prüfsumme stimmt nicht).</translation>
    </message>
    <message>
        <source>%1 is damaged (its compressed data cannot be unpacked).</source>
        <translation>%1 ist beschädigt (die komprimierten Daten lassen sich nicht entpacken).</translation>
    </message>
    <message>
        <source>%1 could not be read: %2</source>
        <translation>%1 konnte nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>%1 is too large to extract.</source>
        <translation>%1 ist zu groß zum Entpacken.</translation>
    </message>
    <message>
        <source>%1 is damaged (it is shorter than declared).</source>
        <translation>%1 ist beschädigt (kürzer als angegeben).</translation>
    </message>
    <message>
        <source>%1 is damaged (it holds more data than declared).</source>
        <translation>%1 ist beschädigt (enthält mehr Daten als angegeben).</translation>
    </message>
    <message>
        <source>The folder %1 could not be created.</source>
        <translation>Der Ordner %1 konnte nicht erstellt werden.</translation>
    </message>
    <message>
        <source>%1 could not be created: %2</source>
        <translation>%1 konnte nicht erstellt werden: %2</translation>
    </message>
    <message>
        <source>%1 could not be written: %2</source>
        <translation>%1 konnte nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>%1 was not extracted: its name points outside the destination folder.</source>
        <translation>%1 wurde nicht entpackt: Sein Name zeigt aus dem Zielordner heraus.</translation>
    </message>
    <message>
        <source>%1 was not extracted: it is a symbolic link, which could point anywhere.</source>
        <translation>%1 wurde nicht entpackt: Es ist eine symbolische Verknüpfung, die auf beliebige Orte zeigen könnte.</translation>
    </message>
    <message>
        <source>%1 could not be added to the archive: %2</source>
        <translation>%1 konnte nicht zum Archiv hinzugefügt werden: %2</translation>
    </message>
    <message>
        <source>AES encryption is not available in this build.</source>
        <translation>AES-Verschlüsselung ist in dieser Version nicht verfügbar.</translation>
    </message>
    <message>
        <source>Traditional ZIP encryption is not available in this build.</source>
        <translation>Herkömmliche ZIP-Verschlüsselung ist in dieser Version nicht verfügbar.</translation>
    </message>
    <message>
        <source>The archive %1 holds too many entries (%2).</source>
        <translation>Das Archiv %1 enthält zu viele Einträge (%2).</translation>
    </message>
    <message>
        <source>No destination folder was given.</source>
        <translation>Es wurde kein Zielordner angegeben.</translation>
    </message>
    <message>
        <source>%1 is not a file.</source>
        <translation>%1 ist keine Datei.</translation>
    </message>
    <message>
        <source>The archive %1 holds no file %2.</source>
        <translation>Das Archiv %1 enthält keine Datei %2.</translation>
    </message>
    <message>
        <source>The archive comment is too long.</source>
        <translation>Der Archivkommentar ist zu lang.</translation>
    </message>
    <message>
        <source>The archive comment could not be set: %1</source>
        <translation>Der Archivkommentar konnte nicht gesetzt werden: %1</translation>
    </message>
</context>
</TS>
