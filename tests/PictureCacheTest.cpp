/*
 * Checks that pictures are stored under their code upper-cased and found again by GetCacheIndex,
 * which also treats a leading owner letter as "?" so one picture serves every owner of a building.
 * Index 0 is a template that lookups never return. A failed load still gets an entry, with a
 * placeholder picture, and is listed by failedLoads. Scaled copies are kept for the size last
 * asked.
 */
#include "render/PictureCache.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qm;

namespace {

// Writes a 4 x 4 picture of one colour into the temporary folder and returns its path, so each
// entry can be told apart by a pixel.
QString SolidPicture(const QTemporaryDir& dir, const QString& name, QColor colour) {
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(colour);
    const QString path = dir.filePath(name);
    img.save(path);
    return path;
}

} // namespace

TEST(PictureCacheTest, LooksUpCodesByUpperCasedKey) {
    QTemporaryDir dir;
    PictureCache cache;
    cache.AddToCache(SolidPicture(dir, "earth.png", Qt::red), QStringLiteral("Oc"));
    cache.AddToCache(SolidPicture(dir, "heart.png", Qt::blue), QStringLiteral("?g"));
    cache.AddToCache(SolidPicture(dir, "heart2.png", Qt::green),
                     QStringLiteral("?G")); // same key: never found
    // The template plus three entries: the duplicate key is stored, but a lookup stops at the
    // first match, index 2, as the blue pixel below confirms.
    ASSERT_EQ(cache.count(), 4);
    EXPECT_EQ(cache.tag(1), QStringLiteral("OC"));
    EXPECT_EQ(cache.tag(2), QStringLiteral("?G"));

    const std::vector<std::pair<QString, int>> cases{
        {"Oc", 1},  {"OC", 1},  {"1G", 2},  {"2G", 2},
        {"Hg", 2},  {"?G", 2},  {"oc", -1}, // lower-case "o" is an owner letter: key "?C"
        {"Oa", -1}, {"1L", -1}, {"", -1}};
    for (const auto& [code, index] : cases)
        EXPECT_EQ(cache.GetCacheIndex(code), index) << code.toStdString();
    EXPECT_EQ(cache.GetCacheIndex(std::string("3G")), 2);
    EXPECT_EQ(cache.picture(2).pixelColor(0, 0), QColor(Qt::blue));
}

TEST(PictureCacheTest, TemplateIsNeverFoundAndMissingFilesShowAPlaceholder) {
    PictureCache cache;
    EXPECT_EQ(cache.count(), 1);
    EXPECT_EQ(cache.GetCacheIndex(QString()), -1); // element 0's empty tag is not a match
    cache.AddToCache(QStringLiteral("/no/such/picture.png"), QStringLiteral("Oq"));
    ASSERT_EQ(cache.GetCacheIndex(QStringLiteral("Oq")), 1);
    EXPECT_EQ(cache.failedLoads(), QStringList{QStringLiteral("/no/such/picture.png")});
    const QImage& shown = cache.picture(1);
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.pixelColor(0, 0), QColor(255, 0, 255));
    // Reading x = 4 shows the placeholder is at least five pixels wide and not a single colour.
    EXPECT_EQ(shown.pixelColor(4, 0), QColor(0, 0, 0));
}

TEST(PictureCacheTest, ScaledPicturesAreKeptForTheCurrentSize) {
    QTemporaryDir dir;
    PictureCache cache;
    cache.AddToCache(SolidPicture(dir, "a.png", Qt::red), QStringLiteral("Oa"));
    const QImage& first = cache.scaled(1, 11, 9);
    EXPECT_EQ(first.size(), QSize(11, 9));
    const qint64 key = first.cacheKey();
    EXPECT_EQ(cache.scaled(1, 11, 9).cacheKey(), key); // not scaled again
    // A new size is scaled again from the source, and a solid red source stays red in the middle.
    EXPECT_EQ(cache.scaled(1, 35, 30).size(), QSize(35, 30));
    EXPECT_EQ(cache.scaled(1, 35, 30).pixelColor(17, 15), QColor(Qt::red));
}
