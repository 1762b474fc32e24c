// The PNG encoder of the rich-text reports' pictures. The deflate stream is
// written here, not by zlib's compressor: a chart is mostly runs of one
// colour and rows that repeat the row above, and at its fastest level zlib
// still hashed every byte of the picture (about 25 instructions a byte, two
// thirds of the river closure's press). This encoder looks at two places
// only, the pixel before and the byte above, and codes what it finds with
// deflate's fixed codes: a run costs a comparison a byte. zlib gives the
// check sums.
#include "platform/pngencode.h"

#include <QImage>
#include <QtAlgorithms>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <zlib.h>

namespace {

void appendBigEndian(QByteArray& out, quint32 v)
{
    char b[4];
    qToBigEndian(v, b);
    out.append(b, 4);
}

// One chunk: length, type, data, and the CRC of type and data.
void appendChunk(QByteArray& out, const char* type, const QByteArray& data)
{
    appendBigEndian(out, quint32(data.size()));
    const qsizetype start = out.size();
    out.append(type, 4);
    out.append(data);
    const auto* crcFrom = reinterpret_cast<const Bytef*>(out.constData() + start);
    appendBigEndian(out, quint32(crc32(0, crcFrom, uInt(out.size() - start))));
}

// Bits into a byte buffer, least significant first (deflate's order). The
// buffer is sized by the caller for the most the stream can take.
class BitWriter {
public:
    explicit BitWriter(uchar* out) : m_begin(out), m_at(out) {}
    void put(quint32 bits, int count)
    {
        m_acc |= quint64(bits) << m_count;
        m_count += count;
        while (m_count >= 8) {
            *m_at++ = uchar(m_acc);
            m_acc >>= 8;
            m_count -= 8;
        }
    }
    // Writes the last bits; the bytes written.
    qsizetype finish()
    {
        if (m_count > 0)
            *m_at++ = uchar(m_acc);
        m_acc = 0;
        m_count = 0;
        return m_at - m_begin;
    }

private:
    uchar* m_begin;
    uchar* m_at;
    quint64 m_acc = 0;
    int m_count = 0;
};

quint32 reversed(quint32 code, int length)
{
    quint32 r = 0;
    for (int k = 0; k < length; ++k, code >>= 1)
        r = (r << 1) | (code & 1);
    return r;
}

// A code as it goes into the stream: its bits (reversed for the writer,
// with any extra bits above them) and their count.
struct Code {
    quint32 bits = 0;
    int length = 0;
};

// Deflate's fixed codes (RFC 1951, 3.2.6) for every literal and end of
// block, every match length 3..258 with its extra bits, and the distance
// codes.
struct FixedCodes {
    Code literal[257];
    Code length[259];
    FixedCodes()
    {
        for (int v = 0; v <= 256; ++v)
            literal[v] = symbol(v);
        static const int base[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                     31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
        static const int extra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                      2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
        for (int k = 0; k < 29; ++k) {
            const int top = k + 1 < 29 ? base[k + 1] : 259;
            for (int len = base[k]; len < top && len <= 258; ++len) {
                const Code s = symbol(257 + k);
                length[len] = {s.bits | (quint32(len - base[k]) << s.length), s.length + extra[k]};
            }
        }
    }
    static Code symbol(int v)
    {
        if (v < 144)
            return {reversed(quint32(0x30 + v), 8), 8};
        if (v < 256)
            return {reversed(quint32(0x190 + v - 144), 9), 9};
        if (v < 280)
            return {reversed(quint32(v - 256), 7), 7};
        return {reversed(quint32(0xC0 + v - 280), 8), 8};
    }
    // The distance d (1..32768): its 5-bit code and extra bits.
    static Code distance(int d)
    {
        int k = 0, base = 1, extra = 0;
        for (;;) {
            const int span = 1 << extra;
            if (d < base + span || k == 29)
                break;
            base += span;
            ++k;
            if (k >= 4 && k % 2 == 0)
                ++extra;
        }
        return {reversed(quint32(k), 5) | (quint32(d - base) << 5), 5 + extra};
    }
};

const FixedCodes& fixedCodes()
{
    static const FixedCodes codes;
    return codes;
}

// The longest run (at most 258) at `at` that repeats the bytes `back`
// before it, compared eight bytes at a time.
int matchLength(const uchar* data, qsizetype at, qsizetype end, int back)
{
    const int most = int(std::min<qsizetype>(258, end - at));
    const uchar* a = data + at;
    const uchar* b = a - back;
    int n = 0;
    while (n + 8 <= most) {
        const auto x = qFromLittleEndian<quint64>(a + n), y = qFromLittleEndian<quint64>(b + n);
        if (x != y)
            return n + qCountTrailingZeroBits(x ^ y) / 8;
        n += 8;
    }
    while (n < most && a[n] == b[n])
        ++n;
    return n;
}

// The zlib stream of `raw`: one block of fixed codes, each byte a literal
// unless it begins a run of at least 3 bytes that repeats the pixel before
// (`pixel` bytes back) or the row above (`row` bytes back, when the window
// reaches it).
QByteArray deflateRows(const QByteArray& raw, int pixel, int row)
{
    const FixedCodes& c = fixedCodes();
    const Code pixelDistance = FixedCodes::distance(pixel);
    const bool rowInReach = row <= 32768;
    const Code rowDistance = rowInReach ? FixedCodes::distance(row) : Code();
    // At most 9 bits a byte, and the head, the end and the check sum.
    QByteArray out(raw.size() + raw.size() / 8 + 16, Qt::Uninitialized);
    auto* head = reinterpret_cast<uchar*>(out.data());
    head[0] = 0x78;   // deflate, 32 KB window
    head[1] = 0x01;   // no dictionary, fastest
    BitWriter bits(head + 2);
    bits.put(1 | (1 << 1), 3);   // the last block, fixed codes
    const auto* data = reinterpret_cast<const uchar*>(raw.constData());
    const qsizetype end = raw.size();
    qsizetype at = 0;
    while (at < end) {
        const int byPixel = at >= pixel ? matchLength(data, at, end, pixel) : 0;
        const int byRow = rowInReach && at >= row && byPixel < 258 ? matchLength(data, at, end, row) : 0;
        const int best = std::max(byPixel, byRow);
        if (best < 3) {
            const Code& lit = c.literal[data[at]];
            bits.put(lit.bits, lit.length);
            ++at;
            continue;
        }
        const Code& len = c.length[best];
        bits.put(len.bits, len.length);
        const Code& dist = byPixel >= byRow ? pixelDistance : rowDistance;
        bits.put(dist.bits, dist.length);
        at += best;
    }
    bits.put(c.literal[256].bits, c.literal[256].length);
    out.resize(2 + bits.finish());
    appendBigEndian(out, quint32(adler32(1, reinterpret_cast<const Bytef*>(raw.constData()), uInt(raw.size()))));
    return out;
}

} // namespace

QByteArray encodePngFast(const QImage& image)
{
    if (image.isNull())
        return QByteArray();
    const bool alpha = image.hasAlphaChannel();
    const QImage rows = image.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    const int w = rows.width(), h = rows.height();
    const int pixelBytes = alpha ? 4 : 3;
    const qsizetype rowBytes = qsizetype(w) * pixelBytes;

    // Each row: filter type 0 (none), then its bytes.
    QByteArray raw(qsizetype(h) * (rowBytes + 1), Qt::Uninitialized);
    char* at = raw.data();
    for (int y = 0; y < h; ++y) {
        *at++ = 0;
        std::memcpy(at, rows.constScanLine(y), size_t(rowBytes));
        at += rowBytes;
    }
    const qsizetype stride = rowBytes + 1;
    const QByteArray packed = deflateRows(raw, pixelBytes, stride > 32768 ? 32769 : int(stride));

    QByteArray header;
    appendBigEndian(header, quint32(w));
    appendBigEndian(header, quint32(h));
    header.append(char(8));               // bits per sample
    header.append(char(alpha ? 6 : 2));   // truecolour, with or without alpha
    header.append(3, char(0));            // deflate, adaptive filtering, no interlace

    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    png.reserve(8 + 25 + packed.size() + 12 + 12);
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", packed);
    appendChunk(png, "IEND", QByteArray());
    return png;
}
