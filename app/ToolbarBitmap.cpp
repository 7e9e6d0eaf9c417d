#include "app/ResourceImages.h"

// The toolbar bitmap: ten images of 16 x 15 pixels side by side, in the order the buttons use
// them: blank page, open folder, floppy disk, scissors, two pages, clipboard, printer, cyan box
// with a sheet rising from it (item input), question mark, arrow with a question mark (unused).
const char* const kToolbarXpm[] = {
    "160 15 12 1",
    "  c None",
    "C c #008080",
    "G c #00FF00",
    "W c #FFFFFF",
    "Y c #808000",
    "b c #000080",
    "c c #00FFFF",
    "d c #808080",
    "g c #C0C0C0",
    "k c #000000",
    "w c #FFFFFF",
    "y c #FFFF00",
    "                                                                                     kkkk     "
    "                        kkkkkk                                    ",
    "   kkkkkkkk               kkk    kkkkkkkkkkkkkk     k     k      kkkkkk          kkkkyyyykkkk "
    "      kkkkkkkkk         kwwwwkk        kkkkkk      k        bbbb  ",
    "   kwwwwwwkk             k   k k kbkwwwwwwwwkbk     k     k      kwwwwkk         kYYkkkkkkYYk "
    "      kwwwwwwwk         kwkkwkwk      kyyyyyyk     kk      bb  bb ",
    "   kwwwwwwkwk                 kk kbkwwwwwwwwkbk     k     k      kwkkwkwk        kYYYYYYYYYYk "
    "      kwkkkkkwk         kwwwwwwk     kyyykkyyyk    kwk     bb  bb ",
    "   kwwwwwwkkkk    kkk        kkk kbkwwwwwwwwkbk     kk   kk      kwwwwkkkk       kYYkkkkkkkkk "
    "      kwwwwwwwk         kwkkkkwk     kyyk  kyyyk   kwwk       bb  ",
    "   kwwwwwwwwwk   kyWyWkkkkkkk    kbkwwwwwwwwkbk      k   k       kwkkkkkkkkk     "
    "kYYkwwwwwwkwk    kkkkkkkkkkkkk       kwwwwwwk      kk   kyyyk   kwwwk     bb   ",
    "   kwwwwwwwwwk   kWyWyWyWyWyk    kbbkkkkkkkkbbk      kk kk       kwwwkwwwwwkk    "
    "kYYkwkkkkwkwwk  kggggggggggggk   kkkkkwkkkkwkkk        kyyyk    kwwwwk    bb   ",
    "   kwwwwwwwwwk   kyWyWyWyWyWk    kbbbbbbbbbbbbk       kkk        kwkkkwkkkwkwk   "
    "kYYkwwwwwwkkkkk kgggggggggGGgk   kccckwwwwwwkck       kyyyk     kwwwwwk        ",
    "   kwwwwwwwwwk   kWyWykkkkkkkkkk kbbkkkkkkkkbbk        k         kwwwkwwwwwkkkk  "
    "kYYkwkkkkwwwwwk kddddddddddddk   kcccckkkkkkcCk      kyyyk      kwwwwwwk  bb   ",
    "   kwwwwwwwwwk   kyWykYYYYYYYYYk kbbkggkddgkbbk      bbkbb       kkkkkwkkkkkkwk  "
    "kYYkwwwwwwwwwwk kggggggggggggk   kccccccccccCCk      kyyk       kwwwkkkkk bb   ",
    "   kwwwwwwwwwk   kWykYYYYYYYYYk  kbbkggkddgkbbk     b  b  b          kwwwwwwwwk  "
    "kYYkwkkkkkkkwwk kgkkkkkkkkkkgk   kccccccccccCCk       kk        kwwk           ",
    "   kwwwwwwwwwk   kykYYYYYYYYYk   kbbkggkddgkbbk    b   b   b         kwkkkkkkwk  "
    "kYYkwwwwwwwwwwk kgkwwwwwwwwkgk   kccccccccccCCk      kkkk       kwk kwk        ",
    "   kwwwwwwwwwk   kkYYYYYYYYYk     kbkkkkkkkkbbk    b   b   b         kwwwwwwwwk   "
    "kkkwkkkkkkkwwk  kkwkkkkkkwkk    kccccccccccCCk      kyyk       kk  kwk        ",
    "   kkkkkkkkkkk   kkkkkkkkkkk       kkkkkkkkkkkk    b  b b  b         kkkkkkkkkk      "
    "kwwwwwwwwwk    kwwwwwwwk     kCCCCCCCCCCCCk      kyyk       k    kwk       ",
    "                                                    bb   bb                          "
    "kkkkkkkkkkk    kkkkkkkkk     kkkkkkkkkkkkkk       kk             kkk       ",
};
