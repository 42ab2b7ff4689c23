// The desktop's list of recent documents: a new list, a file used again, other programs' entries
// kept, and a list that cannot be read left alone.

#include "app/recent_documents.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

namespace ostrivel::app {
namespace {

// Each test gets a temporary folder of its own and a RecentDocuments that works on a list inside
// it. A test may first put a list in place with Write, then calls Add and judges the outcome from
// the file on disk, read back with Read and mostly parsed as XML.
class RecentDocumentsTest : public ::testing::Test {
 protected:
  QString ListPath() const { return folder.filePath(QStringLiteral("share/recently-used.xbel")); }
  // Gives the percent-encoded file URL, so a space in a path becomes %20. Bookmark compares it as
  // plain text, so an entry encoded in another way does not match.
  QString Href(const QString& name) const {
    return QString::fromUtf8(QUrl::fromLocalFile(folder.filePath(name)).toEncoded());
  }

  // A missing list reads as empty bytes, which do not parse, so the tests that parse the list stop
  // at their setContent check.
  QByteArray Read() const {
    QFile file(ListPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  // Creates the file but not its folder, so the share folder must exist first.
  void Write(const QByteArray& content) const {
    QFile file(ListPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
  }

  // Looks only at direct children of the root and gives a null element when none has the file's
  // address.
  QDomElement Bookmark(const QDomDocument& list, const QString& name) const {
    for (QDomElement bookmark = list.documentElement().firstChildElement("bookmark");
         !bookmark.isNull(); bookmark = bookmark.nextSiblingElement("bookmark")) {
      if (bookmark.attribute("href") == Href(name)) return bookmark;
    }
    return {};
  }

  // Must stay declared before recent, whose initializer calls ListPath and so needs the folder
  // already constructed.
  QTemporaryDir folder;
  RecentDocuments recent{ListPath()};
};

TEST_F(RecentDocumentsTest, NewListHoldsTheFileWithItsTypeAndThisProgram) {
  // The share folder does not exist yet, so this passes only if Add creates it too.
  recent.Add(folder.filePath("numbers.txt"));
  QDomDocument list;
  ASSERT_TRUE(list.setContent(Read()));
  EXPECT_EQ(list.documentElement().tagName(), "xbel");
  const QDomElement bookmark = Bookmark(list, "numbers.txt");
  ASSERT_FALSE(bookmark.isNull());
  for (const char* stamp : {"added", "modified", "visited"}) {
    // A missing stamp reads as an empty string, which is no valid date, so it fails here as well.
    EXPECT_TRUE(QDateTime::fromString(bookmark.attribute(stamp), Qt::ISODateWithMs).isValid())
        << stamp;
  }
  const QDomElement metadata = bookmark.firstChildElement("info").firstChildElement("metadata");
  EXPECT_EQ(metadata.attribute("owner"), "http://freedesktop.org");
  EXPECT_EQ(metadata.firstChildElement("mime:mime-type").attribute("type"), "text/plain");
  const QDomElement application =
      metadata.firstChildElement("bookmark:applications").firstChildElement("bookmark:application");
  EXPECT_EQ(application.attribute("name"), QCoreApplication::applicationName());
  EXPECT_EQ(application.attribute("count"), "1");
}

TEST_F(RecentDocumentsTest, FileUsedAgainIsCountedNotListedTwice) {
  recent.Add(folder.filePath("numbers.txt"));
  recent.Add(folder.filePath("numbers.txt"));
  QDomDocument list;
  ASSERT_TRUE(list.setContent(Read()));
  // Counts at any depth, so a repeated entry is found wherever it was put.
  EXPECT_EQ(list.documentElement().elementsByTagName("bookmark").size(), 1);
  EXPECT_EQ(list.documentElement().elementsByTagName("bookmark:application").size(), 1);
  EXPECT_EQ(list.documentElement()
                .elementsByTagName("bookmark:application")
                .item(0)
                .toElement()
                .attribute("count"),
            "2");
}

TEST_F(RecentDocumentsTest, OtherProgramsEntriesAreKept) {
  QDir(folder.path()).mkpath("share");
  Write(R"(<?xml version="1.0" encoding="UTF-8"?>
<xbel version="1.0" xmlns:bookmark="http://www.freedesktop.org/standards/desktop-bookmarks"
      xmlns:mime="http://www.freedesktop.org/standards/shared-mime-info">
  <bookmark href="file:///home/user/letter.odt" added="2024-01-02T03:04:05.000000Z">
    <info><metadata owner="http://freedesktop.org">
      <mime:mime-type type="application/vnd.oasis.opendocument.text"/>
      <bookmark:applications>
        <bookmark:application name="writer" exec="'writer %u'" count="4"/>
      </bookmark:applications>
    </metadata></info>
  </bookmark>
</xbel>
)");
  recent.Add(folder.filePath("numbers.txt"));
  QDomDocument list;
  ASSERT_TRUE(list.setContent(Read()));
  // The writer's one entry plus the new one.
  EXPECT_EQ(list.documentElement().elementsByTagName("bookmark").size(), 2);
  const QByteArray content = Read();
  EXPECT_TRUE(content.contains("file:///home/user/letter.odt"));
  EXPECT_TRUE(content.contains(R"(name="writer")"));
  EXPECT_FALSE(Bookmark(list, "numbers.txt").isNull());
}

TEST_F(RecentDocumentsTest, ListThatCannotBeReadIsLeftAlone) {
  QDir(folder.path()).mkpath("share");
  // Breaks off inside a tag, so it is not well-formed XML.
  const QByteArray damaged = "<xbel version=\"1.0\"><bookmark href=";
  Write(damaged);
  recent.Add(folder.filePath("numbers.txt"));
  // Compares byte for byte, so even a repaired or freshly started list fails.
  EXPECT_EQ(Read(), damaged);
}

}  // namespace
}  // namespace ostrivel::app
