// The desktop's list of recent documents, to which a lookup file chosen in the window is added:
// its bookmark file read, the file's entry added or marked used, and the file written whole.

#include "app/recent_documents.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>

namespace ostrivel::app {

namespace {

// Elements are matched by their names as written, with the "bookmark:" and "mime:" prefixes that
// the desktop's own writers use.
const QString kFreedesktopOwner = QStringLiteral("http://freedesktop.org");

// QDomElement is a handle to a shared node, so passing the parent by value still changes the
// document it belongs to. The new element has to come from that same document, which is why
// ownerDocument() creates it.
QDomElement AppendElement(QDomElement parent, const QString& name) {
  return parent.appendChild(parent.ownerDocument().createElement(name)).toElement();
}

// Reuses the first child of that name and appends one only when there is none, so whatever an
// existing child already holds is kept.
QDomElement ChildElement(QDomElement parent, const QString& name) {
  QDomElement child = parent.firstChildElement(name);
  return child.isNull() ? AppendElement(parent, name) : child;
}

// An info element can hold a metadata element for each of several owners. Only the one whose owner
// matches is returned, and those of other owners stay untouched.
QDomElement FreedesktopMetadata(QDomElement bookmark) {
  QDomElement info = ChildElement(bookmark, QStringLiteral("info"));
  for (QDomElement metadata = info.firstChildElement(QStringLiteral("metadata"));
       !metadata.isNull(); metadata = metadata.nextSiblingElement(QStringLiteral("metadata"))) {
    if (metadata.attribute(QStringLiteral("owner")) == kFreedesktopOwner) return metadata;
  }
  QDomElement metadata = AppendElement(info, QStringLiteral("metadata"));
  metadata.setAttribute(QStringLiteral("owner"), kFreedesktopOwner);
  return metadata;
}

// Finds the bookmark by exact text, so `href` must be encoded the same way on each call or a
// second entry appears. The "added" time is set only on a new bookmark; one found here keeps its
// own.
QDomElement BookmarkFor(QDomElement xbel, const QString& href, const QString& now) {
  for (QDomElement bookmark = xbel.firstChildElement(QStringLiteral("bookmark"));
       !bookmark.isNull(); bookmark = bookmark.nextSiblingElement(QStringLiteral("bookmark"))) {
    if (bookmark.attribute(QStringLiteral("href")) == href) return bookmark;
  }
  QDomElement bookmark = AppendElement(xbel, QStringLiteral("bookmark"));
  bookmark.setAttribute(QStringLiteral("href"), href);
  bookmark.setAttribute(QStringLiteral("added"), now);
  return bookmark;
}

void NoteUse(QDomElement bookmark, const QString& fileName, const QString& now) {
  bookmark.setAttribute(QStringLiteral("modified"), now);
  bookmark.setAttribute(QStringLiteral("visited"), now);

  QDomElement metadata = FreedesktopMetadata(bookmark);
  QDomElement mimeType = ChildElement(metadata, QStringLiteral("mime:mime-type"));
  // MatchExtension goes by the file name alone and never opens the file, so a typed name of a file
  // that does not exist gets a type too.
  mimeType.setAttribute(
      QStringLiteral("type"),
      QMimeDatabase().mimeTypeForFile(fileName, QMimeDatabase::MatchExtension).name());

  const QString program = QCoreApplication::applicationName();
  QDomElement applications = ChildElement(metadata, QStringLiteral("bookmark:applications"));
  QDomElement application;
  // Several programs can be registered for one bookmark, each with its own times and count. Only
  // this program's entry is looked for and changed.
  for (QDomElement each = applications.firstChildElement(QStringLiteral("bookmark:application"));
       !each.isNull(); each = each.nextSiblingElement(QStringLiteral("bookmark:application"))) {
    if (each.attribute(QStringLiteral("name")) == program) application = each;
  }
  if (application.isNull()) {
    application = AppendElement(applications, QStringLiteral("bookmark:application"));
    application.setAttribute(QStringLiteral("name"), program);
    // Only %1 is replaced by arg(); %u stays in the text as the place for the document's URL. The
    // single quotes are part of the stored value.
    application.setAttribute(QStringLiteral("exec"), QStringLiteral("'%1 %u'").arg(program));
  }
  application.setAttribute(QStringLiteral("modified"), now);
  // A missing count reads as an empty text, which toInt() turns into 0: a new entry starts at 1,
  // and a stored 3 becomes 4.
  application.setAttribute(QStringLiteral("count"),
                           application.attribute(QStringLiteral("count")).toInt() + 1);
}

QDomDocument NewList() {
  QDomDocument list;
  list.appendChild(list.createProcessingInstruction(
      QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
  QDomElement xbel = list.createElement(QStringLiteral("xbel"));
  xbel.setAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
  // The prefixes are declared on the root as plain attributes, because the elements are created
  // with the prefix as part of their name. Without these lines a namespace-aware reader could not
  // resolve "bookmark:" and "mime:".
  xbel.setAttribute(QStringLiteral("xmlns:bookmark"),
                    QStringLiteral("http://www.freedesktop.org/standards/desktop-bookmarks"));
  xbel.setAttribute(QStringLiteral("xmlns:mime"),
                    QStringLiteral("http://www.freedesktop.org/standards/shared-mime-info"));
  list.appendChild(xbel);
  return list;
}

}  // namespace

RecentDocuments::RecentDocuments(QString listPath) : listPath_(std::move(listPath)) {}

QString RecentDocuments::DesktopListPath() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
         QStringLiteral("/recently-used.xbel");
}

// The file is read afresh on each call, so entries that other programs wrote in the meantime are
// carried over.
void RecentDocuments::Add(const QString& fileName) const {
  QDomDocument list = NewList();
  QFile existing(listPath_);
  if (existing.exists()) {
    // A successful setContent() replaces the empty list made above, which therefore serves only
    // when no file exists. Returning here keeps an unparsable file from being overwritten.
    if (!existing.open(QIODevice::ReadOnly) || !list.setContent(&existing)) return;
    if (list.documentElement().tagName() != QStringLiteral("xbel")) return;
  }

  const QString now = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
  const QString href =
      QString::fromUtf8(QUrl::fromLocalFile(QFileInfo(fileName).absoluteFilePath()).toEncoded());
  NoteUse(BookmarkFor(list.documentElement(), href, now), fileName, now);

  QDir().mkpath(QFileInfo(listPath_).absolutePath());
  // QSaveFile writes to a temporary file and puts it in place of the list only in commit(), so a
  // failed write leaves the old list whole. The folder must exist before open(), hence the
  // mkpath() above.
  QSaveFile file(listPath_);
  if (!file.open(QIODevice::WriteOnly)) return;
  file.write(list.toByteArray(2));
  file.commit();
}

}  // namespace ostrivel::app
