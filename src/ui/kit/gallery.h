// Every piece of the design kit on one page, so that a person can look at the kit.
#pragma once

class QNetworkAccessManager;
class QWidget;

namespace Gallery {

// The gallery as a widget; pictures are fetched with the given network access manager.
QWidget* create(QNetworkAccessManager* network, QWidget* parent = nullptr);

} // namespace Gallery
