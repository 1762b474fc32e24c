// A PNG encoder made for speed: the chart pictures of rich-text reports are
// encoded on every "开始计算", and the general-purpose encoder spent two
// thirds of a press choosing a filter for every row and deflating hard.
// This one writes 8-bit RGB (RGBA when the picture has transparency),
// rows unfiltered, in one deflate block of fixed codes that takes a run
// repeating the pixel before or the row above as one match and any other
// byte as it stands: a chart of flat colours comes out somewhat larger than
// a hard-deflated one and costs little more than a pass over its bytes. Any
// PNG reader decodes exactly the picture's pixels.
#pragma once

#include <QByteArray>

class QImage;

// The PNG file of `image`; empty for a null image.
QByteArray encodePngFast(const QImage& image);
