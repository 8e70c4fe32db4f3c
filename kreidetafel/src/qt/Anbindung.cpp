/*
 * Connects the board's labels, zoom entry, refreshes and window to Qt widgets by posting closures
 * to a mailbox. Where a closure needs the adapter's own state it holds a shared pointer to it, so
 * the adapter outlives the wait; such adapters must therefore be owned by a shared_ptr.
 */
#include "Anbindung.h"

#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <utility>

namespace kreidetafel {

KnopfBeschriftung::KnopfBeschriftung(QPushButton* knopf, std::shared_ptr<Postfach> post,
                                     std::string text)
    : knopf_(knopf), post_(std::move(post)), text_(std::move(text)) {}

void KnopfBeschriftung::SetzeText(const std::string& text) {
    if (!text_.Setze(text)) {
        return;
    }
    // The closure carries no text: anwenden fetches it when it runs, so the button gets what text_
    // holds by then.
    post_->Schicke([selbst = shared_from_this()] { selbst->anwenden(); });
}

std::string KnopfBeschriftung::LeseText() const {
    return text_.Lies();
}

void KnopfBeschriftung::anwenden() {
    const std::string text = text_.Nimm();
    // A cut inside a multi-byte character shows as a replacement character.
    knopf_->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

// Must be constructed on the GUI thread: the constructing thread's id is the one aufGuiFaden
// compares with later, and the widget's text is read here.
ZeilenEingabefeld::ZeilenEingabefeld(QLineEdit* zeile, std::shared_ptr<Postfach> post,
                                     std::function<void(const std::string&)> handler)
    : zeile_(zeile),
      post_(std::move(post)),
      handler_(std::move(handler)),
      guiFaden_(std::this_thread::get_id()),
      text_(zeile->text().toStdString()) {}

bool ZeilenEingabefeld::aufGuiFaden() const {
    return std::this_thread::get_id() == guiFaden_;
}

void ZeilenEingabefeld::Geaendert(const std::string& text) {
    if (aufGuiFaden()) {
        handler_(text);
        return;
    }
    // The handler sets the widget's text: it runs where the widget lives.
    post_->Schicke([selbst = shared_from_this(), text] { selbst->handler_(text); });
}

void ZeilenEingabefeld::SetzeText(const std::string& text) {
    if (!aufGuiFaden()) {
        post_->Schicke([selbst = shared_from_this(), text] { selbst->SetzeText(text); });
        return;
    }
    // Setting an equal text would still move the cursor to the end and clear the undo history,
    // hence the comparison.
    QString neu = QString::fromStdString(text);
    // QLineEdit reports the change itself, at once, through textChanged.
    if (zeile_->text() != neu) {
        zeile_->setText(neu);
    }
}

std::string ZeilenEingabefeld::LeseText() const {
    std::lock_guard<std::mutex> sperre(sperre_);
    return text_;
}

void ZeilenEingabefeld::TextGeaendert(const std::string& text) {
    {
        std::lock_guard<std::mutex> sperre(sperre_);
        text_ = text;
    }
    // Called after the lock is released, so the handler may call LeseText, which takes the same
    // mutex.
    handler_(text);
}

WidgetRaster::WidgetRaster(QWidget* widget, std::shared_ptr<Postfach> post)
    : widget_(widget), post_(std::move(post)) {}

void WidgetRaster::Auffrischen() {
    if (ausstehend_.exchange(true)) {
        return;
    }
    post_->Schicke([selbst = shared_from_this()] {
        // Cleared before update(), so a request arriving from now on posts a new message instead
        // of being lost. Three requests before this point share one.
        selbst->ausstehend_.store(false);
        selbst->widget_->update();
    });
}

WidgetFenster::WidgetFenster(QWidget* fenster, std::shared_ptr<Postfach> post)
    : fenster_(fenster), post_(std::move(post)) {}

void WidgetFenster::Schliessen() {
    post_->Schicke([fenster = fenster_] { fenster->close(); });
}

}  // namespace kreidetafel
