/*
 * Maps each named icon to one of the icon_fonts helpers and a code point, so screens ask for
 * house() or search() instead of writing numbers. Each function builds a fresh ui::Glyph on every
 * call; nothing is cached and no font file is opened here. Calling one at menu construction only
 * runs glyphOf, and the font itself is added later through the loader that glyphOf registers. The
 * family chosen decides which font draws the code point, so the same number can give different
 * pictures in different families.
 */
#pragma once

#include "app/theme/icon_fonts.h"
#include "platform/ui/glyph.h"

// Every glyph the program draws, named by what it shows, so a code point is written once.
// Grouped by font and sorted by name within a font; a screen that needs a glyph not here
// adds it in its place.
namespace ferrowin::theme::icons {

// FontAwesome 4.7
inline ui::Glyph addressBook()
{
    // FontAwesome 4.7 glyphs go through fontAwesome(), which asks for the normal weight; the
    // family name alone selects the font.
    return fontAwesome(0xf2b9);
}
inline ui::Glyph birthdayCake()
{
    return fontAwesome(0xf1fd);
}
inline ui::Glyph calendar()
{
    return fontAwesome(0xf073);
}
inline ui::Glyph facebook()
{
    return fontAwesome(0xf09a);
}
inline ui::Glyph house()
{
    return fontAwesome(0xf015);
}
inline ui::Glyph instagram()
{
    return fontAwesome(0xf16d);
}
inline ui::Glyph key()
{
    return fontAwesome(0xf084);
}
inline ui::Glyph rupeeSign()
{
    return fontAwesome(0xf156);
}
// The notes' own icon set is not among the installed fonts; FontAwesome's note stands in.
inline ui::Glyph stickyNote()
{
    return fontAwesome(0xf249);
}
inline ui::Glyph twitter()
{
    return fontAwesome(0xf099);
}
// Same code point as userTimesSolid below. Only the family and the weight differ, so the two are
// drawn from different font files.
inline ui::Glyph userTimes()
{
    return fontAwesome(0xf235);
}
inline ui::Glyph users()
{
    return fontAwesome(0xf0c0);
}
inline ui::Glyph whatsApp()
{
    return fontAwesome(0xf232);
}

// FontAwesome 5 Solid
inline ui::Glyph receipt()
{
    // FontAwesome 5 Solid glyphs go through fontAwesome5Solid(), which asks for QFont::Black. That
    // matches the 900 weight named in the solid font's file.
    return fontAwesome5Solid(0xf543);
}
inline ui::Glyph running()
{
    return fontAwesome5Solid(0xf70c);
}
inline ui::Glyph userCheck()
{
    return fontAwesome5Solid(0xf4fc);
}
inline ui::Glyph userClock()
{
    return fontAwesome5Solid(0xf4fd);
}
inline ui::Glyph userSlash()
{
    return fontAwesome5Solid(0xf506);
}
inline ui::Glyph userTimesSolid()
{
    return fontAwesome5Solid(0xf235);
}

// Material Icons
inline ui::Glyph accountBalance()
{
    // Material Icons glyphs take the normal weight, and every code point in this group fits in 16
    // bits.
    return materialIcons(0xe84f);
}
inline ui::Glyph add()
{
    return materialIcons(0xe145);
}
inline ui::Glyph addPhoto()
{
    return materialIcons(0xe439);
}
inline ui::Glyph adminPanel()
{
    return materialIcons(0xef3d);
}
inline ui::Glyph arrowBack()
{
    return materialIcons(0xe5c4);
}
inline ui::Glyph arrowForward()
{
    return materialIcons(0xe5c8);
}
inline ui::Glyph business()
{
    return materialIcons(0xe0af);
}
inline ui::Glyph callMade()
{
    return materialIcons(0xe0b2);
}
inline ui::Glyph callReceived()
{
    return materialIcons(0xe0b5);
}
inline ui::Glyph cancel()
{
    return materialIcons(0xe5c9);
}
inline ui::Glyph checkCircle()
{
    return materialIcons(0xe86c);
}
inline ui::Glyph chevronRight()
{
    return materialIcons(0xe5cc);
}
inline ui::Glyph clear()
{
    return materialIcons(0xe14c);
}
inline ui::Glyph close()
{
    return materialIcons(0xe5cd);
}
inline ui::Glyph deleteBin()
{
    return materialIcons(0xe872);
}
inline ui::Glyph edit()
{
    return materialIcons(0xe3c9);
}
inline ui::Glyph email()
{
    return materialIcons(0xe0be);
}
inline ui::Glyph expandLess()
{
    return materialIcons(0xe5ce);
}
inline ui::Glyph expandMore()
{
    return materialIcons(0xe5cf);
}
inline ui::Glyph filterList()
{
    return materialIcons(0xe152);
}
inline ui::Glyph fitnessCenter()
{
    return materialIcons(0xeb43);
}
inline ui::Glyph folderOpen()
{
    return materialIcons(0xe2c8);
}
inline ui::Glyph image()
{
    return materialIcons(0xe3f4);
}
inline ui::Glyph info()
{
    return materialIcons(0xe88e);
}
inline ui::Glyph locationOn()
{
    return materialIcons(0xe0c8);
}
inline ui::Glyph lockOutline()
{
    return materialIcons(0xe899);
}
inline ui::Glyph login()
{
    return materialIcons(0xea77);
}
inline ui::Glyph menu()
{
    return materialIcons(0xe5d2);
}
inline ui::Glyph moreVert()
{
    return materialIcons(0xe5d4);
}
inline ui::Glyph notifications()
{
    return materialIcons(0xe7f7);
}
inline ui::Glyph palette()
{
    return materialIcons(0xe3b7);
}
inline ui::Glyph phone()
{
    return materialIcons(0xe0cd);
}
inline ui::Glyph photoAlbum()
{
    return materialIcons(0xe411);
}
inline ui::Glyph print()
{
    return materialIcons(0xe8ad);
}
inline ui::Glyph receiptLong()
{
    return materialIcons(0xef6e);
}
inline ui::Glyph save()
{
    return materialIcons(0xe161);
}
inline ui::Glyph search()
{
    return materialIcons(0xe8b6);
}
inline ui::Glyph send()
{
    return materialIcons(0xe163);
}
inline ui::Glyph settings()
{
    return materialIcons(0xe8b8);
}
inline ui::Glyph share()
{
    return materialIcons(0xe80d);
}
inline ui::Glyph supportAgent()
{
    return materialIcons(0xf0e2);
}
inline ui::Glyph tune()
{
    return materialIcons(0xe429);
}
inline ui::Glyph visibility()
{
    return materialIcons(0xe8f4);
}
inline ui::Glyph visibilityOff()
{
    return materialIcons(0xe8f5);
}
inline ui::Glyph wifiOff()
{
    return materialIcons(0xe648);
}

// Material Design Icons (the community set)
inline ui::Glyph calendarCommunity()
{
    // Every code point in the community set lies above 0xFFFF, outside the Basic Multilingual
    // Plane. That is why the helpers take char32_t; as text, each one needs a UTF-16 surrogate
    // pair.
    return materialCommunityIcons(0xf00ed);
}
inline ui::Glyph currencyUsd()
{
    return materialCommunityIcons(0xf01c1);
}
inline ui::Glyph flash()
{
    return materialCommunityIcons(0xf0241);
}
inline ui::Glyph logout()
{
    return materialCommunityIcons(0xf0343);
}
inline ui::Glyph microsoftExcel()
{
    return materialCommunityIcons(0xf138f);
}
inline ui::Glyph reload()
{
    return materialCommunityIcons(0xf0453);
}
inline ui::Glyph weightLifter()
{
    return materialCommunityIcons(0xf115d);
}

// Entypo
inline ui::Glyph creditMark()
{
    // Entypo's family is registered as "fontello", the name its file declares, so entypo() passes
    // that name and not the word Entypo.
    return entypo(0xf256);
}
inline ui::Glyph debitMark()
{
    return entypo(0xf255);
}

}  // namespace ferrowin::theme::icons
