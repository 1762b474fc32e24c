#include "waterhammer/core/wavespeed.h"

#include <cmath>

float waveSpeed(float ew, float rho, float k, float r)
{
    const double elastic = double(ew) / double(rho);
    const double wall = 2.0 * double(ew) / (double(r) * double(k)) + 1.0;
    return float(std::pow(elastic, 0.5) / std::pow(wall, 0.5));
}

bool isUsableWaveSpeed(float c) { return std::isfinite(c) && c > 0; }
