#include "CityGrid.h"

namespace brakk::tools::city {

CityGrid::CityGrid(const CityLayout& l) : layout(l) {
    pitch = l.blockSize + l.streetWidth;
    half = l.blocksX * pitch * 0.5f;
    halfZ = l.blocksZ * pitch * 0.5f;
    east = half + l.streetWidth / 2 + l.pavementWidth;
    northPavement = halfZ + l.streetWidth / 2 + l.pavementWidth;
    highway = l.blocksX >= 4 && l.blocksZ >= 4;
    north = northPavement + (highway ? kHighwayWidth : 0);
    quay = -(halfZ + l.streetWidth / 2 + kPromenade);
    inner = l.blockSize - 2 * l.pavementWidth;
}

District CityGrid::Of(int bx, int bz) const {
    const int nx = layout.blocksX, nz = layout.blocksZ;
    // The helipads have the south-west corner whatever the size of the town.
    if (bx == 0 && bz == 0) return District::Army;
    // A small town is only streets of houses round its helipads.
    if (nx < 4 || nz < 4) return District::Town;
    if (bz == 0) return bx == 1 ? District::Army : District::Dock;
    if (bx == 0 && bz == nz - 1) return District::Park;
    if ((bx == 1 && bz == nz - 1) || (bx == 0 && bz == nz - 2)) return District::Park;
    // The two middle rows and columns, one more each way in a town of eight blocks or more a side.
    auto middle = [](int b, int n) {
        int reach = n >= 8 ? 2 : 1;
        return b >= n / 2 - reach && b < n / 2 + reach;
    };
    if (middle(bx, nx) && middle(bz, nz)) return District::Downtown;
    return District::Town;
}

bool CityGrid::IsPlaza(int bx, int bz) const {
    // The middle's south-east block: open ground in front of the towers, and the afternoon sun from
    // the south-east on the streets beside it.
    return Of(bx, bz) == District::Downtown && bx == layout.blocksX / 2 && bz == layout.blocksZ / 2 - 1;
}

}  // namespace brakk::tools::city
