#pragma once
// The block pictures, loaded once when the catalogue is read and kept in memory for the run.
// Element 0 is a built-in template and is never returned by a look-up. Tags are catalogue keys,
// upper-cased. A picture that fails to load is replaced by a magenta and black checker, so the
// fault is visible on the map instead of silently black.
#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace qm {

class Catalogue;

class PictureCache {
  public:
    PictureCache();

    // Appends one element: the picture at `XFilename` (a full path) tagged with `Ref` upper-cased.
    void AddToCache(const QString& XFilename, const QString& Ref);
    // Adds the picture of every catalogue entry from `artFolder`, once per key (the first entry's picture
    // wins); the editor and the command line's pictures of levels fill their caches alike.
    void LoadCataloguePictures(const Catalogue& catalogue, const QString& artFolder);
    // Index of the element for a cell code or catalogue key (first equal tag), or -1 when none.
    int GetCacheIndex(const QString& code) const;
    int GetCacheIndex(const std::string& code) const;

    int count() const { return static_cast<int>(m_pictures.size()); }
    const QImage& picture(int index) const { return m_pictures[static_cast<size_t>(index)]; }
    const QString& tag(int index) const { return m_tags[static_cast<size_t>(index)]; }
    // Paths that could not be loaded, in the order tried.
    const QStringList& failedLoads() const { return m_failed; }

    // The element's picture scaled to width x height pixels. Scaled copies are kept for the most
    // recent size only, so a redraw never rescales a picture twice and zooming frees the old ones.
    const QImage& scaled(int index, int width, int height);

    static QImage Placeholder();

  private:
    std::vector<QImage> m_pictures;
    std::vector<QString> m_tags;
    QHash<QString, int> m_firstByTag;
    QStringList m_failed;
    QSize m_scaledSize;
    std::vector<QImage> m_scaled;
};

} // namespace qm
