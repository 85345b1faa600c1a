// quarrymark-cli render FILE.map OUT.png: a picture of the whole level, drawn by the editor's own tile
// painter. Qt's image classes work without an application object, so no display is needed; --things makes
// one on the offscreen platform for the fonts of its counts.
#include "Cli.h"

#include "render/LevelPicture.h"
#include "render/PictureCache.h"
#include "render/ThingPainter.h"
#include "render/TilePainter.h"

#include <QDir>
#include <QGuiApplication>

#include <memory>

namespace qm::cli {

namespace {

constexpr int DefaultCellPixels = 32;
constexpr int MaxCellPixels = 128;
constexpr long long MaxSide = 16384; // pixels; a larger picture is more than most viewers open

// Four digits at most keep stoi from overflowing; "0032" is read as 32, while "0", "129" and "-5"
// are all rejected.
std::optional<int> CellPixels(const std::string& text) {
    if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const int value = std::stoi(text);
    if (value < 1 || value > MaxCellPixels)
        return std::nullopt;
    return value;
}

} // namespace

// The --cell value is checked before the map is read, so a bad number is reported as a usage error
// even when the map is unreadable.
int RunRender(const Context& context, const std::vector<std::string>& arguments) {
    const Command& command = *FindCommand("render");
    const std::optional<ParsedArguments> parsed = ParseArguments(
        context, command, arguments,
        {{"--cell", true}, {"--owners", false}, {"--grid", false}, {"--things", false}, {"--art", true}}, 2);
    if (!parsed)
        return ExitUsage;
    const std::string& file = parsed->words[0];
    const std::string& out = parsed->words[1];
    int cellPixels = DefaultCellPixels;
    if (const auto cell = parsed->options.find("--cell"); cell != parsed->options.end()) {
        const std::optional<int> value = CellPixels(cell->second);
        if (!value) {
            context.err << "quarrymark-cli render: --cell needs a whole number of pixels from 1 to "
                        << MaxCellPixels << ", not \"" << cell->second << "\"\n"
                        << UsageLine(command) << "\n";
            return ExitUsage;
        }
        cellPixels = *value;
    }
    const auto art = parsed->options.find("--art");
    // A relative --art path is taken from the current folder; the default is the art folder beside
    // the program.
    const std::filesystem::path artFolder =
        art != parsed->options.end() ? std::filesystem::path(art->second) : context.programDir / "art";

    const std::optional<Level> level = ReadMap(context, file);
    Catalogue catalogue;
    if (!level || !context.LoadCatalogue(catalogue))
        return ExitUnreadable;
    std::error_code fsError;
    // fsError keeps is_directory from throwing; a missing folder and an unreadable one give the
    // same message, which names --art only when the default was used.
    if (!std::filesystem::is_directory(artFolder, fsError)) {
        context.err << artFolder.string() << ": error: the folder of block pictures does not exist"
                    << (art == parsed->options.end() ? " (give another with --art DIR)" : "") << "\n";
        return ExitUnreadable;
    }
    // A negative side is rejected together with one that is too large, as a usage error.
    const long long side = LevelPictureSide(level->grid, cellPixels);
    if (side < 0 || side > MaxSide) {
        context.err << "quarrymark-cli render: at " << cellPixels << " pixels per cell the picture would be "
                    << side << " pixels wide, more than " << MaxSide << " (use --cell "
                    << MaxSide / (level->grid.MapSize() + 1) << " or less)\n";
        return ExitUsage;
    }

    PictureCache cache;
    cache.LoadCataloguePictures(catalogue, QString::fromStdString(artFolder.string()));
    // Pictures that fail to load are only warned about; drawing goes on with the checker in their
    // place.
    for (const QString& failed : cache.failedLoads())
        context.err << QDir::toNativeSeparators(failed).toStdString()
                    << ": warning: the picture cannot be read; its cells are drawn as a magenta checker\n";
    TilePainter tiles(cache, catalogue);
    TileOptions options;
    // Flags that take no value are simply present or absent in the options map.
    options.ownerMarks = parsed->options.count("--owners") > 0;
    options.gridLines = parsed->options.count("--grid") > 0;
    tiles.setOptions(options);
    ThingPainter thingPainter;
    const bool drawThings = parsed->options.count("--things") > 0;
    std::unique_ptr<QGuiApplication> fonts;
    if (drawThings) {
        // The count of several things is written with a font, and fonts need an application object; the
        // offscreen platform gives one without a display.
        static int argc = 3;
        // Static, because QGuiApplication keeps references to argc and argv, which must outlive
        // it; "-platform offscreen" lets it start without a display.
        static char name[] = "quarrymark-cli", platform[] = "-platform", offscreen[] = "offscreen";
        static char* argv[] = {name, platform, offscreen, nullptr};
        // An application that already exists is reused; `fonts` then stays empty and destroys
        // nothing.
        if (!QGuiApplication::instance())
            fonts = std::make_unique<QGuiApplication>(argc, argv);
        // Thing pictures are loaded only with --things; otherwise the painter is passed but has no
        // things to draw.
        thingPainter.LoadPictures(QString::fromStdString(artFolder.string()));
    }
    const QImage picture = DrawLevelPicture(level->grid, tiles, cellPixels,
                                            drawThings ? &level->things : nullptr, &thingPainter);
    // A null image is taken as the allocation failing; the size in the message is the side
    // computed above.
    if (picture.isNull()) {
        context.err << out << ": error: not enough memory for a picture of " << side << " x " << side
                    << " pixels\n";
        return ExitUnwritable;
    }
    QString error;
    if (!WritePng(picture, QString::fromStdString(out), error)) {
        context.err << out << ": error: the picture cannot be written: " << error.toStdString() << "\n";
        return ExitUnwritable;
    }
    // `fonts`, if created, is destroyed only here, after the picture has been drawn and written.
    return ExitClean;
}

} // namespace qm::cli
