// The lookup list's text as the list box holds it, in paragraphs of many lines, so that a long
// list fills the box quickly.

#pragma once

#include <QString>
#include <QStringView>

namespace ostrivel::app {

// The text as the list box holds it. A document is slow to fill with many paragraphs, so the text
// lines go into paragraphs of up to 64 lines, the lines of a paragraph parted by the line separator
// U+2028. The box shows, edits and copies them as the lines they are; a paragraph break still ends
// the last line, so that a text ending in a line break ends in an empty paragraph.
// Line breaks in `text` are CR LF, LF or CR.
QString ListMemoText(QStringView text);

}  // namespace ostrivel::app
