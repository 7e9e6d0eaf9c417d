/*
 * Forms the numbered key names of a title's pictures and reads one picture through them; an empty
 * path ends the read early, leaving position and size at 0.
 */
#include "settings/TitlePicture.h"

#include "platform/ui/WinApp.h"
#include "settings/ProfileAccess.h"

#include <string>

CString PictureKey(int n, const char* suffix) {
    return CString(std::string(kKeyImage) + std::to_string(n) + suffix);
}

CTitlePicture ReadTitlePicture(const CString& title, int n) {
    CTitlePicture picture;
    // A path may be longer than the 259 bytes a profile string read keeps.
    picture.path = AfxGetApp()->Profile().GetStringUncut(title, PictureKey(n, ""), "");
    if (picture.path.IsEmpty())
        return picture;
    picture.x = ReadDecimal(title, PictureKey(n, "xpos"), "0");
    picture.y = ReadDecimal(title, PictureKey(n, "ypos"), "0");
    const std::int16_t width = ReadDecimal(title, PictureKey(n, "Width"), "0");
    const std::int16_t height = ReadDecimal(title, PictureKey(n, "Height"), "0");
    // A negative size is stored as 0 too, so a Width of -5 means the picture's own width.
    picture.width = width > 0 ? width : 0;
    picture.height = height > 0 ? height : 0;
    return picture;
}
