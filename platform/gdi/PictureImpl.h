#pragma once
// Platform-private: what a CPicture holds.

#include "platform/gdi/Picture.h"

#include <QByteArray>
#include <QImage>
#include <QSvgRenderer>

#include <memory>

struct CPicture::Impl {
    QByteArray bytes;  // the file as read (an SVG surface embeds it)
    QByteArray format; // "png", "jpeg" or "svg"
    QImage image;      // PNG and JPEG
    std::unique_ptr<QSvgRenderer> svg;
    double widthInches = 0;
    double heightInches = 0;
};
