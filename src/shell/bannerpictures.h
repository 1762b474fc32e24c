// The four pictures of the banner slideshow, drawn by the program: a
// gravity dam, a spillway, a canal and a penstock. Sizes about 200 x 100
// pixels, one per transition.
#pragma once

#include <QImage>

#include <array>

std::array<QImage, 4> bannerPictures();
// Picture k (0..3) of those alone; an empty image for any other k.
QImage bannerPicture(int k);
