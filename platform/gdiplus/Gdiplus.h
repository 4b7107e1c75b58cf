// The GDI+ subset, as one include.
#pragma once

#include "platform/gdiplus/Bitmap.h"
#include "platform/gdiplus/GdiplusTypes.h"
#include "platform/gdiplus/Graphics.h"
#include "platform/gdiplus/Image.h"
#include "platform/gdiplus/ImageAttributes.h"
