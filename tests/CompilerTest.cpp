// The map compiler program, run as the editor runs it: "compile send.map" in the folder of the map.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QStringList Outputs{"Send.Kwd",       "SendMap.Kld",      "SendPlayers.Kld",
                          "SendThings.Kld", "SendTriggers.Kld", "SendVariables.Kld"};

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

quint32 U32At(const QByteArray& bytes, int at) {
    return static_cast<quint8>(bytes[at]) | static_cast<quint8>(bytes[at + 1]) << 8 |
           static_cast<quint8>(bytes[at + 2]) << 16 |
           static_cast<quint32>(static_cast<quint8>(bytes[at + 3])) << 24;
}

quint16 U16At(const QByteArray& bytes, int at) {
    return static_cast<quint16>(static_cast<quint8>(bytes[at]) | static_cast<quint8>(bytes[at + 1]) << 8);
}

class CompilerTest : public ::testing::Test {
  protected:
    int run(const QStringList& arguments) {
        QProcess process;
        process.setWorkingDirectory(dir.path());
        process.start(QStringLiteral(QM_BIN_DIR "/compile"), arguments);
        EXPECT_TRUE(process.waitForFinished(20000));
        errors = process.readAllStandardError();
        return process.exitCode();
    }
    QString file(const QString& name) const { return QDir(dir.path()).filePath(name); }
    void writeMap(const QByteArray& content) {
        QFile out(file("Send.map"));
        out.open(QIODevice::WriteOnly);
        out.write(content);
    }

    QTemporaryDir dir;
    QByteArray errors;
};

} // namespace

TEST_F(CompilerTest, CompilesTheTextMapIntoSixTaggedParts) {
    writeMap(ReadAll(QStringLiteral(QM_FIXTURE_DIR "/small.map")));
    ASSERT_EQ(run({"send.map"}), 0) << errors.toStdString();
    const QList<QByteArray> tags{"KWD ", "MAP ", "PLYR", "THNG", "TRIG", "VARS"};
    for (int i = 0; i < Outputs.size(); ++i) {
        const QByteArray bytes = ReadAll(file(Outputs[i]));
        ASSERT_GE(bytes.size(), 12) << Outputs[i].toStdString();
        EXPECT_EQ(bytes.left(8), "QMK1" + tags[i]);
        EXPECT_EQ(U32At(bytes, 8), static_cast<quint32>(bytes.size() - 12))
            << "payload length of " << Outputs[i].toStdString();
    }

    // Cells: 11 x 11 codes of two bytes, row by row.
    const QByteArray map = ReadAll(file("SendMap.Kld"));
    ASSERT_EQ(map.size(), 12 + 4 + 11 * 11 * 2);
    EXPECT_EQ(U16At(map, 12), 11);
    auto codeAt = [&](int x, int y) { return map.mid(16 + 2 * (y * 11 + x), 2); };
    EXPECT_EQ(codeAt(0, 0), "1a");
    EXPECT_EQ(codeAt(4, 4), "1G");
    EXPECT_EQ(codeAt(2, 5), "Nb");
    EXPECT_EQ(codeAt(10, 10), "Hd");
    EXPECT_EQ(codeAt(1, 0), "Oc");

    // Players: two, heart of player 1 at 4 4, none for player 2, gold as text.
    const QByteArray players = ReadAll(file("SendPlayers.Kld"));
    EXPECT_EQ(players[12], 2);
    EXPECT_EQ(players[13], 1);
    EXPECT_EQ(U16At(players, 14), 4);
    EXPECT_EQ(U16At(players, 16), 4);
    EXPECT_EQ(U16At(players, 18), 5);
    EXPECT_EQ(players.mid(20, 5), "15000");
    EXPECT_EQ(U16At(players, 26), 0xFFFF) << "no heart for player 2";

    const QByteArray things = ReadAll(file("SendThings.Kld"));
    EXPECT_EQ(U32At(things, 12), 4u);
    EXPECT_TRUE(things.contains("Dark Elf"));
    EXPECT_TRUE(things.contains("Wooden Door"));
}

TEST_F(CompilerTest, HugeNumbersAreHeldAtTheLargestTheyCanBe) {
    // The gold boxes take any run of digits; a number too large for its field must not wrap round.
    QByteArray map = ReadAll(QStringLiteral(QM_FIXTURE_DIR "/small.map"));
    map.replace("GOLD1 15000", "GOLD1 99999999999999");
    map.replace("KPR1_HEART_CENTER  4 4", "KPR1_HEART_CENTER  4 99999999999");
    writeMap(map);
    ASSERT_EQ(run({"send.map"}), 0) << errors.toStdString();

    const QByteArray variables = ReadAll(file("SendVariables.Kld"));
    const int gold = variables.indexOf("GOLD1");
    ASSERT_GE(gold, 0);
    EXPECT_EQ(U32At(variables, gold + 5), 2147483647u);

    const QByteArray players = ReadAll(file("SendPlayers.Kld"));
    EXPECT_EQ(U16At(players, 16), 32767);
}

TEST_F(CompilerTest, SameMapGivesTheSameBytes) {
    writeMap(ReadAll(QStringLiteral(QM_FIXTURE_DIR "/small.map")));
    ASSERT_EQ(run({"send.map"}), 0);
    QList<QByteArray> first;
    for (const QString& name : Outputs)
        first << ReadAll(file(name));
    ASSERT_EQ(run({"send.map"}), 0);
    for (int i = 0; i < Outputs.size(); ++i)
        EXPECT_EQ(ReadAll(file(Outputs[i])), first[i]) << Outputs[i].toStdString();
}

TEST_F(CompilerTest, RefusesWhatItCannotCompileAndWritesNothing) {
    EXPECT_EQ(run({}), 1);
    EXPECT_TRUE(errors.contains("usage"));

    EXPECT_EQ(run({"send.map"}), 2) << "no map in the folder";
    EXPECT_TRUE(errors.contains("cannot read")) << errors.toStdString();

    writeMap("gui_generated_map\r\n");
    EXPECT_EQ(run({"send.map"}), 3);
    EXPECT_TRUE(errors.contains("This file was not created by this editor")) << errors.toStdString();

    QByteArray truncated = ReadAll(QStringLiteral(QM_FIXTURE_DIR "/small.map"));
    truncated.truncate(200);
    writeMap(truncated);
    EXPECT_EQ(run({"send.map"}), 3);
    EXPECT_TRUE(errors.contains("Line ") || errors.contains("ends before")) << errors.toStdString();

    for (const QString& name : Outputs)
        EXPECT_FALSE(QFileInfo::exists(file(name))) << name.toStdString();
}
