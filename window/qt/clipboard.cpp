#include "window/qt/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <memory>

namespace quelmira {
namespace {

// Text as bytes of UTF-8. QMimeData::hasText looks for plain text and URLs only.
const QString kUtf8Text = QStringLiteral("text/plain;charset=utf-8");
// A UTF-16 unit takes at most three bytes of UTF-8, so more bytes than three per allowed unit
// are too many units, however they decode.
constexpr std::size_t kMostUtf8BytesPerUnit = 3;

const QMimeData* Offer() {
    return QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
}

bool OffersText(const QMimeData& offer) {
    return offer.hasText() || offer.hasFormat(kUtf8Text);
}

std::optional<QString> Utf8Text(const QMimeData& offer, std::size_t maxCharacters) {
    const QByteArray bytes = offer.data(kUtf8Text);
    if (static_cast<std::size_t>(bytes.size()) > kMostUtf8BytesPerUnit * maxCharacters) {
        return std::nullopt;
    }
    return QString::fromUtf8(bytes);
}

} // namespace

bool CopyToClipboard(const QString& text) {
    auto data = std::make_unique<QMimeData>();
    data->setText(text);
    const QMimeData* copied = data.get();
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setMimeData(data.release(), QClipboard::Clipboard);
    // Where the platform took it, the clipboard offers what was just put there; otherwise it
    // offers another program's data, or nothing.
    return clipboard->mimeData(QClipboard::Clipboard) == copied;
}

bool ClipboardOffersText() {
    const QMimeData* offer = Offer();
    return offer != nullptr && OffersText(*offer);
}

std::optional<QString> ClipboardText(std::size_t maxCharacters) {
    const QMimeData* offer = Offer();
    if (offer == nullptr || !OffersText(*offer)) {
        return std::nullopt;
    }
    const std::optional<QString> text =
        offer->hasFormat(kUtf8Text) ? Utf8Text(*offer, maxCharacters) : offer->text();
    if (!text || static_cast<std::size_t>(text->size()) > maxCharacters) {
        return std::nullopt;
    }
    return text;
}

} // namespace quelmira
