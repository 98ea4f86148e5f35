/*
 * Encodes a picture as the bytes of a single-image GIF and can save them to a file. The picture is
 * first brought to 32-bit pixels, from which a palette is built; dithering then turns each pixel
 * into a palette index, and the indices are compressed into the output. The palette must be final
 * before dithering starts, since the indices refer to its order. Saving goes through the encoder
 * and replaces the target only when all bytes were written.
 */
#include "GifWriter.h"

#include <QFile>
#include <QHash>
#include <QSaveFile>

#include <algorithm>
#include <array>
#include <vector>

namespace {

// Colours cut to 5 bits a channel: a 15-bit key.
int KeyOf(int r, int g, int b)
{
    // Dropping the low 3 bits puts 8 neighbouring values in one step: 200 becomes 25, as do 201 to
    // 207.
    return (r >> 3) << 10 | (g >> 3) << 5 | (b >> 3);
}

// One 15-bit colour that occurs in the picture, with channels from 0 to 31 and its number of
// pixels.
struct Bucket {
    std::array<int, 3> channel;
    int count;
};

// Median cut: the box with the widest channel range is split at its median until there are
// enough boxes; each box gives the weighted mean of its colours.
QList<QRgb> MedianCut(const QImage& image, int colours)
{
    // The scan lines are read as QRgb below, so the image must already have 32-bit pixels. It also
    // needs at least one pixel, or the only box would be empty and its mean would divide by zero.
    std::vector<int> counts(32768, 0);
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            ++counts[size_t(KeyOf(qRed(line[x]), qGreen(line[x]), qBlue(line[x])))];
    }
    std::vector<Bucket> buckets;
    for (int key = 0; key < 32768; ++key)
        if (counts[size_t(key)])
            buckets.push_back({{key >> 10 & 31, key >> 5 & 31, key & 31}, counts[size_t(key)]});
    using Box = std::pair<size_t, size_t>; // [begin, end) in buckets
    std::vector<Box> boxes{{0, buckets.size()}};
    // Returns the largest spread of a box over the three channels and sets the channel it was
    // found in; on a tie the earlier channel wins.
    auto widest = [&](const Box& box, int& channel) {
        int best = -1;
        for (int c = 0; c < 3; ++c) {
            int low = 31, high = 0;
            for (size_t i = box.first; i < box.second; ++i) {
                low = std::min(low, buckets[i].channel[size_t(c)]);
                high = std::max(high, buckets[i].channel[size_t(c)]);
            }
            if (high - low > best) {
                best = high - low;
                channel = c;
            }
        }
        return best;
    };
    while (int(boxes.size()) < colours) {
        size_t pick = boxes.size();
        int pickRange = 0, pickChannel = 0;
        for (size_t b = 0; b < boxes.size(); ++b) {
            int channel = 0;
            const int range = widest(boxes[b], channel);
            if (boxes[b].second - boxes[b].first > 1 && range > pickRange) {
                pick = b;
                pickRange = range;
                pickChannel = channel;
            }
        }
        // No box has two colours left to separate, so a picture with few colours ends with fewer
        // boxes than asked for.
        if (pick == boxes.size())
            break;
        const Box box = boxes[pick];
        // Sorting only this box's part of the buckets leaves the ranges of the other boxes valid.
        std::sort(buckets.begin() + long(box.first), buckets.begin() + long(box.second),
                  [pickChannel](const Bucket& a, const Bucket& b) {
                      return a.channel[size_t(pickChannel)] < b.channel[size_t(pickChannel)];
                  });
        long total = 0;
        for (size_t i = box.first; i < box.second; ++i)
            total += buckets[i].count;
        size_t middle = box.first;
        // The median is counted in pixels, not in colours. With counts 1, 1, 1, 1 the half is 2
        // and the cut falls after the second bucket.
        for (long seen = 0; middle < box.second - 1 && seen + buckets[middle].count <= total / 2; ++middle)
            seen += buckets[middle].count;
        // Keeps the lower half from being empty when the first bucket alone exceeds half: counts
        // 6, 1, 1 have a half of 4, so the loop stops at once and the cut is moved behind the
        // first bucket.
        middle = std::max(middle, box.first + 1);
        boxes[pick] = {box.first, middle};
        boxes.push_back({middle, box.second});
    }
    QList<QRgb> palette;
    for (const Box& box : boxes) {
        double sum[3] = {0, 0, 0};
        double weight = 0;
        for (size_t i = box.first; i < box.second; ++i) {
            // Times 8 plus 4 is the middle of the 8 values a step stands for: step 25 covers 200
            // to 207 and gives 204.
            for (int c = 0; c < 3; ++c)
                sum[c] += (buckets[i].channel[size_t(c)] * 8 + 4) * double(buckets[i].count);
            weight += buckets[i].count;
        }
        palette << qRgb(int(sum[0] / weight), int(sum[1] / weight), int(sum[2] / weight));
    }
    // The file's colour table has a fixed 256 entries, so the rest is filled with black.
    while (palette.size() < 256)
        palette << qRgb(0, 0, 0);
    return palette;
}

// Finds the palette entry closest to a colour, with green weighted most and blue least. Answers
// are cached by 15-bit key, so the first colour asked for with a key decides for all that share
// it. The palette is held by reference and must outlive this object.
class NearestColour {
public:
    explicit NearestColour(const QList<QRgb>& palette, int used) : m_palette(palette), m_used(used), m_cache(32768, -1) {}

    int operator()(int r, int g, int b)
    {
        int& cached = m_cache[size_t(KeyOf(r, g, b))];
        if (cached < 0) {
            long best = 1L << 40;
            for (int i = 0; i < m_used; ++i) {
                const QRgb c = m_palette.at(i);
                const long dr = qRed(c) - r, dg = qGreen(c) - g, db = qBlue(c) - b;
                const long distance = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
                if (distance < best) {
                    best = distance;
                    cached = i;
                }
            }
        }
        return cached;
    }

private:
    const QList<QRgb>& m_palette;
    int m_used;
    std::vector<int> m_cache;
};

// Floyd-Steinberg dithering: the difference between the wanted and the chosen colour is passed on
// to pixels not yet visited, so that areas average out to the right tone.
std::vector<quint8> Dither(const QImage& image, const QList<QRgb>& palette, int used)
{
    const int w = image.width(), h = image.height();
    std::vector<quint8> indices(size_t(w) * size_t(h));
    // Two rows are enough, as errors reach only one line down. The extra cell at each end takes
    // what falls off the left and right edges; pixel x therefore uses cell x + 1.
    std::vector<std::array<float, 3>> error(size_t(w + 2) * 2, {0, 0, 0});
    NearestColour nearest(palette, used);
    for (int y = 0; y < h; ++y) {
        auto* current = &error[size_t(y % 2) * size_t(w + 2)];
        auto* next = &error[size_t((y + 1) % 2) * size_t(w + 2)];
        // This row still holds the errors of the line above and must be cleared before it collects
        // new ones.
        std::fill(next, next + w + 2, std::array<float, 3>{0, 0, 0});
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            const float want[3] = {qRed(line[x]) + current[x + 1][0], qGreen(line[x]) + current[x + 1][1],
                                   qBlue(line[x]) + current[x + 1][2]};
            auto clamp = [](float v) { return std::clamp(int(v + 0.5f), 0, 255); };
            const int index = nearest(clamp(want[0]), clamp(want[1]), clamp(want[2]));
            indices[size_t(y) * size_t(w) + size_t(x)] = quint8(index);
            const QRgb got = palette.at(index);
            // Measured from the unclamped value, so what clamping cut off is passed on too.
            const float miss[3] = {want[0] - qRed(got), want[1] - qGreen(got), want[2] - qBlue(got)};
            for (int c = 0; c < 3; ++c) {
                // The shares add up to 16/16: a miss of 16 gives 7 to the right, then 3, 5 and 1
                // to the three pixels below, from left to right.
                current[x + 2][size_t(c)] += miss[c] * 7 / 16;
                next[x][size_t(c)] += miss[c] * 3 / 16;
                next[x + 1][size_t(c)] += miss[c] * 5 / 16;
                next[x + 2][size_t(c)] += miss[c] * 1 / 16;
            }
        }
    }
    return indices;
}

// LZW codes packed least significant bit first into sub-blocks of up to 255 bytes.
class CodeWriter {
public:
    explicit CodeWriter(QByteArray& out) : m_out(out) {}
    void write(int code, int bits)
    {
        // At most 7 bits wait here between calls, so a 12-bit code needs 19 of the 32 bits.
        m_buffer |= quint32(code) << m_bits;
        m_bits += bits;
        while (m_bits >= 8) {
            put(char(m_buffer & 0xFF));
            m_buffer >>= 8;
            m_bits -= 8;
        }
    }
    void finish()
    {
        // The last byte is filled up with zero bits.
        if (m_bits > 0)
            put(char(m_buffer & 0xFF));
        flushBlock();
        m_out.append('\0');
    }

private:
    void put(char byte)
    {
        m_block.append(byte);
        if (m_block.size() == 255)
            flushBlock();
    }
    void flushBlock()
    {
        // A block of length zero marks the end of the data, so an empty one must not be written
        // before finish().
        if (m_block.isEmpty())
            return;
        m_out.append(char(m_block.size()));
        m_out.append(m_block);
        m_block.clear();
    }
    QByteArray& m_out;
    QByteArray m_block;
    quint32 m_buffer = 0;
    int m_bits = 0;
};

void Compress(const std::vector<quint8>& indices, QByteArray& out)
{
    // With 8-bit indices the codes 0 to 255 stand for single pixels, 256 resets the table and 257
    // ends the data; new sequences are numbered from 258.
    const int clear = 256, end = 257;
    out.append(char(8));
    CodeWriter writer(out);
    QHash<quint32, int> table;
    int next = 258, bits = 9;
    writer.write(clear, bits);
    int prefix = indices.empty() ? -1 : indices.front();
    // The prefix is the code of the longest known sequence so far. For indices 5, 5, 5 the first
    // pair is new, so 5 is written and the pair becomes 258; the next step finds the pair, and 258
    // is written after the loop.
    for (size_t i = 1; i < indices.size(); ++i) {
        const quint32 key = quint32(prefix) << 8 | indices[i];
        const auto found = table.constFind(key);
        if (found != table.constEnd()) {
            prefix = *found;
            continue;
        }
        writer.write(prefix, bits);
        // Codes have at most 12 bits, so a full table is announced with a clear code, still in the
        // old width, and numbering starts afresh.
        if (next == 4096) {
            writer.write(clear, bits);
            table.clear();
            next = 258;
            bits = 9;
        } else {
            table.insert(key, next);
            // Code 512 is the first that does not fit in 9 bits, so the width grows as it is
            // assigned. The reader widens at the same point, and a shift by one code would garble
            // the rest.
            if (next == (1 << bits) && bits < 12)
                ++bits;
            ++next;
        }
        prefix = indices[i];
    }
    if (prefix >= 0)
        writer.write(prefix, bits);
    writer.write(end, bits);
    writer.finish();
}

void PutShort(QByteArray& out, int value)
{
    // GIF stores the low byte first: 300 becomes 2C 01.
    out.append(char(value & 0xFF));
    out.append(char(value >> 8 & 0xFF));
}

} // namespace

QByteArray EncodeGif(const QImage& picture)
{
    if (picture.isNull())
        return QByteArray();
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    const QList<QRgb> palette = MedianCut(image, 256);
    // A mean is at least 4 in each channel, so pure black entries are padding. All but the first
    // are left out of the search: with 3 real colours used ends at 4, and one true black stays
    // available.
    int used = 256;
    while (used > 1 && palette.at(used - 1) == qRgb(0, 0, 0) && palette.indexOf(qRgb(0, 0, 0)) < used - 1)
        --used;
    QByteArray out("GIF89a");
    PutShort(out, image.width());
    PutShort(out, image.height());
    out.append(char(0xF7)); // global colour table of 256 entries, 8 bits a channel
    out.append(char(0));
    out.append(char(0));
    for (const QRgb c : palette) {
        out.append(char(qRed(c)));
        out.append(char(qGreen(c)));
        out.append(char(qBlue(c)));
    }
    out.append(',');
    PutShort(out, 0);
    PutShort(out, 0);
    PutShort(out, image.width());
    PutShort(out, image.height());
    out.append(char(0));
    Compress(Dither(image, palette, used), out);
    out.append(';');
    return out;
}

bool WriteGif(const QImage& image, const QString& file)
{
    const QByteArray data = EncodeGif(image);
    QSaveFile out(file);
    // The order matters: empty data stops before the file is opened, and a short write skips
    // commit(), which leaves an existing file as it was.
    return !data.isEmpty() && out.open(QIODevice::WriteOnly) && out.write(data) == data.size() && out.commit();
}
