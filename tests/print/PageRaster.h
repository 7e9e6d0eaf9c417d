#pragma once
// A PDF page as pixels (pdftoppm, grey, without smoothing), and the long straight lines on it.

#include "tests/print/PrintFixture.h"
#include "tests/print/ToolRun.h"

#include <sstream>
#include <string>
#include <vector>

namespace printtest {

struct PageRaster {
    int width = 0, height = 0;
    std::string pixels; // one byte per pixel, rows from the top
    bool Dark(int x, int y) const {
        return x >= 0 && y >= 0 && x < width && y < height &&
               static_cast<unsigned char>(pixels[std::size_t(y) * width + x]) < 128;
    }
};

inline PageRaster RasterOfFirstPage(const std::string& pdf, int dpi, const std::string& dir) {
    const std::string base = dir + "/raster";
    RunCommand("pdftoppm -r " + std::to_string(dpi) +
                   " -aa no -aaVector no -gray -singlefile -f 1 -l 1 " + Quote(pdf) + " " +
                   Quote(base),
               dir + "/pdftoppm.err");
    const std::string pgm = ReadFile(base + ".pgm");
    PageRaster raster;
    std::istringstream header(pgm);
    std::string magic;
    int w = 0, h = 0, maxValue = 0;
    header >> magic >> w >> h >> maxValue;
    if (magic != "P5" || w <= 0 || h <= 0 || !header)
        return raster;
    const std::size_t start = static_cast<std::size_t>(header.tellg()) + 1;
    if (pgm.size() < start + static_cast<std::size_t>(w) * h)
        return raster;
    raster.width = w;
    raster.height = h;
    raster.pixels = pgm.substr(start, static_cast<std::size_t>(w) * h);
    return raster;
}

// The centre of every run of columns (x) and rows (y) that is dark over a quarter of the page
// or more.
struct PageLines {
    std::vector<double> x, y;
};

inline PageLines LinesOfFirstPage(const std::string& pdf, int dpi, const std::string& dir) {
    const PageRaster page = RasterOfFirstPage(pdf, dpi, dir);
    auto runs = [](const std::vector<int>& counts, int least) {
        std::vector<double> centres;
        for (std::size_t i = 0; i < counts.size(); ++i) {
            if (counts[i] < least)
                continue;
            std::size_t j = i;
            while (j + 1 < counts.size() && counts[j + 1] >= least)
                ++j;
            centres.push_back((i + j) / 2.0);
            i = j;
        }
        return centres;
    };
    std::vector<int> columns(page.width), rows(page.height);
    for (int y = 0; y < page.height; ++y)
        for (int x = 0; x < page.width; ++x)
            if (page.Dark(x, y)) {
                ++columns[x];
                ++rows[y];
            }
    PageLines lines;
    if (page.width > 0) {
        lines.x = runs(columns, page.height / 4);
        lines.y = runs(rows, page.width / 4);
    }
    return lines;
}

} // namespace printtest
