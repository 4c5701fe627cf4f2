// Build-time tool: IconPixels <in.png> <out.argb> writes the picture's pixels
// as the player's window icon takes them, raw ARGB32 in this machine's byte
// order, row by row, so that start-up decodes no image.
#include <QFile>
#include <QImage>

#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: IconPixels <in.png> <out.argb>\n");
        return 2;
    }
    const QImage image =
        QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_ARGB32);
    if (image.isNull() || image.width() != image.height()) {
        std::fprintf(stderr, "IconPixels: %s is no square picture\n", argv[1]);
        return 1;
    }
    QFile out(QString::fromLocal8Bit(argv[2]));
    const auto size = static_cast<qint64>(image.sizeInBytes());
    if (!out.open(QIODevice::WriteOnly) ||
        out.write(reinterpret_cast<const char*>(image.constBits()), size) != size) {
        std::fprintf(stderr, "IconPixels: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
