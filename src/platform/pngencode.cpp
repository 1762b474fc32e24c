#include "platform/pngencode.h"

#include <QImage>
#include <QtEndian>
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

} // namespace

QByteArray encodePngFast(const QImage& image)
{
    if (image.isNull())
        return QByteArray();
    const bool alpha = image.hasAlphaChannel();
    const QImage rows = image.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    const int w = rows.width(), h = rows.height();
    const qsizetype rowBytes = qsizetype(w) * (alpha ? 4 : 3);

    // Each row: filter type 0 (none), then its bytes.
    QByteArray raw(qsizetype(h) * (rowBytes + 1), Qt::Uninitialized);
    char* at = raw.data();
    for (int y = 0; y < h; ++y) {
        *at++ = 0;
        std::memcpy(at, rows.constScanLine(y), size_t(rowBytes));
        at += rowBytes;
    }

    z_stream z{};
    if (deflateInit(&z, Z_BEST_SPEED) != Z_OK)
        return QByteArray();
    QByteArray packed(qsizetype(deflateBound(&z, uLong(raw.size()))), Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef*>(raw.data());
    z.avail_in = uInt(raw.size());
    z.next_out = reinterpret_cast<Bytef*>(packed.data());
    z.avail_out = uInt(packed.size());
    const int done = deflate(&z, Z_FINISH);
    packed.resize(qsizetype(z.total_out));
    deflateEnd(&z);
    if (done != Z_STREAM_END)
        return QByteArray();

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
