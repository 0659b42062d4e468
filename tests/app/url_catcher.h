#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

namespace qlx {

// Takes the URLs the window hands to the desktop, in place of the desktop's own programs:
// QDesktopServices::setUrlHandler(u"file"_s, &catcher, "Open").
class UrlCatcher : public QObject {
  Q_OBJECT

 public:
  QList<QUrl> urls;
  Q_INVOKABLE void Open(const QUrl& url) { urls << url; }
};

}  // namespace qlx
