#pragma once
// The program's images in the XPM text form.

extern const char* const kToolbarXpm[];
extern const char* const kMainIconXpm[];
