#include "childprocess.h"
#include "db/connection.h"
#include "notebook/notestore.h"
#include "notesfile.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <optional>

using namespace Qt::StringLiterals;
using lumora::notebook::Note;
using lumora::notebook::NoteStore;

namespace {

// The body of save number `round`: many pages long, and known whole from
// its first line, so a mix of two saves cannot pass for either.
QString bodyOf(int round) {
    QString body = u"kayıt "_s + QString::number(round) + u'\n';
    const QString line = u"satır %1 çğıöşü İĞÜŞÖÇ\\par\n"_s.arg(round);
    for (int i = 0; i < 2000; ++i) body += line;
    return body;
}

// The round a body claims to be, when it is exactly that round's body.
std::optional<int> wholeRound(const QString& body) {
    const qsizetype end = body.indexOf(u'\n');
    if (!body.startsWith(u"kayıt "_s) || end < 0) return std::nullopt;
    bool ok = false;
    const int round = body.mid(6, end - 6).toInt(&ok);
    if (!ok || body != bodyOf(round)) return std::nullopt;
    return round;
}

// Saves without end: the first note's body again and again, and now and
// then a new note.
[[noreturn]] void saveForever(const QString& path, qint32 id, int firstRound) {
    NoteStore store(path);
    for (int round = firstRound;; ++round) {
        store.updateBody(id, bodyOf(round));
        if (round % 7 == 0) store.insert(QDate(2024, 1, 1), u"not"_s, bodyOf(round));
    }
}

}  // namespace

// A reader's notes survive the program being killed at any moment of a
// save: the file stays a sound database and every note holds one save whole.
TEST(KilledNoteSave, EveryKillLeavesWholeNotes) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(u"Notlar/notlar.nd"_s);
    const qint32 id = faults::notesWithOneNote(path, bodyOf(0));
    ASSERT_NE(id, 0);

    int lastRound = 0;
    for (int k = 0; k < 24; ++k) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) saveForever(path, id, lastRound + 1);
        // Kill moments spread from at once to well into a run of saves.
        usleep(useconds_t(k * 2500 + (k % 3) * 700));
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status));

        {
            auto con = lumora::db::Connection::open(path);
            ASSERT_TRUE(con.ok()) << "kill " << k << ": " << con.error().message.toStdString();
            auto check = (*con)->scalar(u"PRAGMA integrity_check"_s);
            ASSERT_TRUE(check.ok()) << "kill " << k;
            ASSERT_EQ(check->toString(), u"ok"_s) << "kill " << k;
        }
        NoteStore store(path);
        auto notes = store.all();
        ASSERT_TRUE(notes.ok()) << "kill " << k << ": " << notes.error().message.toStdString();
        ASSERT_FALSE(notes->empty());
        for (const Note& n : *notes) {
            const auto round = wholeRound(n.body);
            ASSERT_TRUE(round.has_value())
                << "kill " << k << ": note " << n.id << " holds a broken body";
            if (n.id == id) {
                EXPECT_GE(*round, lastRound) << "kill " << k << ": an older save came back";
                lastRound = *round;
            }
        }
    }
    // The kills did land inside runs of saves, not only before the first.
    EXPECT_GT(lastRound, 0);
}
