// svgpng: renders a program icon from its SVG into a hicolor icon folder.
//
//   svgpng ICON.svg HICOLOR_DIR NAME SIZE...
//
// writes HICOLOR_DIR/<SIZE>x<SIZE>/apps/NAME.png for every size and copies the
// drawing to HICOLOR_DIR/scalable/apps/NAME.svg.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace {

// Writes the message to stderr and gives 1, so main can leave with "return fail(...)". Icons
// written before the failure stay on disk.
int fail(const QString& message) {
    QTextStream(stderr) << "svgpng: " << message << '\n';
    return 1;
}

// The && chain makes the folder before opening the file; mkpath also succeeds when the folder
// exists. A short write counts as failure.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return QDir().mkpath(QFileInfo(path).absolutePath()) && file.open(QIODevice::WriteOnly) &&
           file.write(bytes) == bytes.size();
}

}  // namespace

int main(int argc, char* argv[]) {
    // Nothing is shown; the platform only has to render.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Program name, three fixed arguments and at least one size make five.
    if (args.size() < 5) return fail(u"kullanım: svgpng SİMGE.svg HICOLOR_KLASÖRÜ AD BOYUT..."_s);
    const QString& svgPath = args.at(1);
    const QString& dir = args.at(2);
    const QString& name = args.at(3);

    QFile svgFile(svgPath);
    if (!svgFile.open(QIODevice::ReadOnly)) return fail(u"okunamadı: "_s + svgPath);
    // The bytes are kept, so the scalable copy is the input unchanged rather than a new rendering.
    const QByteArray svg = svgFile.readAll();
    QSvgRenderer renderer(svg);
    if (!renderer.isValid()) return fail(u"geçerli bir SVG değil: "_s + svgPath);

    for (qsizetype i = 4; i < args.size(); ++i) {
        bool ok = false;
        const int size = args.at(i).toInt(&ok);
        // Checked before the image is allocated: 4096 x 4096 pixels at 4 bytes each already take
        // 64 MiB.
        if (!ok || size < 1 || size > 4096) return fail(u"geçersiz boyut: "_s + args.at(i));
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined pixels, so parts the drawing leaves open must be cleared
        // first.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
        // Painting has to end before the image is saved.
        painter.end();
        const QString sizeDir = QString::number(size) + u'x' + QString::number(size);
        const QString out = dir + u'/' + sizeDir + u"/apps/"_s + name + u".png"_s;
        if (!QDir().mkpath(QFileInfo(out).absolutePath()) || !image.save(out, "PNG"))
            return fail(u"yazılamadı: "_s + out);
    }
    // Reached when all sizes were written; an invalid size leaves no new scalable copy.
    const QString scalable = dir + u"/scalable/apps/"_s + name + u".svg"_s;
    if (!writeFile(scalable, svg)) return fail(u"yazılamadı: "_s + scalable);
    return 0;
}
