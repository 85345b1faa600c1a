/*
 * Keeps loaded pictures in index order, alongside a parallel list of upper-cased tags. A map from
 * each tag to its first index serves look-ups, and scaled copies are filled in lazily for a single
 * size at a time. Index 0 is a dark 32×32 picture with an empty tag. A file that fails to load is
 * noted in m_failed and replaced by a checkerboard, so every tag still gets an index.
 */
#include "PictureCache.h"

#include "model/Catalogue.h"

#include <QDir>
#include <QPainter>

namespace qm {

namespace {

// The look-up key of a code: "?" and the block letter for an owned or claimable block, the whole
// code for a block without owner, upper-cased either way.
QString CacheKey(const QString& code) {
    if (code.isEmpty())
        return code;
    // "Ab" gives "?B", while "Oab" gives "OAB".
    if (code.front() != QLatin1Char('O'))
        return QStringLiteral("?") + code.back().toUpper();
    return code.toUpper();
}

} // namespace

PictureCache::PictureCache() {
    QImage templ(32, 32, QImage::Format_RGB32);
    templ.fill(QColor(40, 40, 48));
    m_pictures.push_back(templ);
    m_tags.emplace_back();
}

QImage PictureCache::Placeholder() {
    QImage img(16, 16, QImage::Format_RGB32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            img.setPixel(x, y, ((x / 4 + y / 4) % 2) ? qRgb(0, 0, 0) : qRgb(255, 0, 255));
    return img;
}

void PictureCache::AddToCache(const QString& XFilename, const QString& Ref) {
    QImage img(XFilename);
    if (img.isNull()) {
        m_failed.append(XFilename);
        img = Placeholder();
    }
    m_pictures.push_back(img.convertToFormat(QImage::Format_RGB32));
    const QString tag = Ref.toUpper();
    m_tags.push_back(tag);
    // With duplicate tags the first picture keeps the look-up, and later ones are only reachable
    // by index.
    if (!m_firstByTag.contains(tag))
        m_firstByTag.insert(tag, count() - 1);
    // While scaled copies are in use, a null slot is added so the list stays as long as m_pictures
    // and the existing copies survive.
    if (!m_scaled.empty())
        m_scaled.emplace_back();
}

void PictureCache::LoadCataloguePictures(const Catalogue& catalogue, const QString& artFolder) {
    const QDir art(artFolder);
    for (const CatalogueEntry& entry : catalogue.entries()) {
        const QString key = QString::fromStdString(entry.Key);
        // An entry is skipped when its key already resolves through CacheKey, so each look-up key
        // is loaded at most once.
        if (GetCacheIndex(key) == -1)
            AddToCache(art.filePath(QString::fromStdString(entry.Pic)), key);
    }
}

int PictureCache::GetCacheIndex(const QString& code) const {
    return m_firstByTag.value(CacheKey(code), -1);
}

int PictureCache::GetCacheIndex(const std::string& code) const {
    return GetCacheIndex(QString::fromStdString(code));
}

const QImage& PictureCache::scaled(int index, int width, int height) {
    const QSize size(width, height);
    // A new size or a changed picture count throws away all scaled copies. Index must lie within
    // 0..count()-1.
    if (size != m_scaledSize || m_scaled.size() != m_pictures.size()) {
        m_scaled.assign(m_pictures.size(), QImage());
        m_scaledSize = size;
    }
    QImage& slot = m_scaled[static_cast<size_t>(index)];
    // The copy is made on first request. A zero or negative size returns the null slot.
    if (slot.isNull() && width > 0 && height > 0)
        slot = picture(index).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return slot;
}

} // namespace qm
