// What an image gadget shows: its own copy of an image's pixels, made when
// the image is set, so the gadget never reads pixels that the image library
// frees or draws into later. Icons and images with alpha are premultiplied,
// for drawing blended over what lies below.
#pragma once
#include <QImage>

#include "runtime/graphics/images.h"

QImage picture_of(ImageHandle image, bool greyed);   // null QImage for no image
