#include "tests/desktop/ScreenCapture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <filesystem>

namespace oblen::test {
namespace {

class XScreenCapture final : public ScreenCapture {
  public:
    explicit XScreenCapture(const std::string& display)
        : m_display(XOpenDisplay(display.c_str())) {}
    ~XScreenCapture() override {
        if (m_display != nullptr) {
            XCloseDisplay(m_display);
        }
    }

    QImage grab() override {
        if (m_display == nullptr) {
            return {};
        }
        const Window root = DefaultRootWindow(m_display);
        XWindowAttributes attributes{};
        XGetWindowAttributes(m_display, root, &attributes);
        XImage* image = XGetImage(m_display, root, 0, 0, static_cast<unsigned>(attributes.width),
                                  static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
        if (image == nullptr) {
            return {};
        }
        QImage result(attributes.width, attributes.height, QImage::Format_RGB32);
        for (int y = 0; y < attributes.height; ++y) {
            auto* row = reinterpret_cast<QRgb*>(result.scanLine(y));
            for (int x = 0; x < attributes.width; ++x) {
                const unsigned long pixel = XGetPixel(image, x, y);
                row[x] =
                    qRgb(static_cast<int>((pixel >> 16) & 0xFF),
                         static_cast<int>((pixel >> 8) & 0xFF), static_cast<int>(pixel & 0xFF));
            }
        }
        XDestroyImage(image);
        return result;
    }

  private:
    Display* m_display;
};

std::unique_ptr<ScreenCapture> g_screen;

} // namespace

ScreenCapture& screenUnderTest() {
    return *g_screen;
}

void setScreenUnderTest(std::unique_ptr<ScreenCapture> screen) {
    g_screen = std::move(screen);
}

std::unique_ptr<ScreenCapture> xScreenCapture(const std::string& display) {
    return std::make_unique<XScreenCapture>(display);
}

QRect paintedArea(const QImage& screen) {
    const QImage pixels = screen.convertToFormat(QImage::Format_RGB32);
    int left = pixels.width(), top = pixels.height(), right = -1, bottom = -1;
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            if ((row[x] & 0xFFFFFF) != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

void keepScreenshot(const QImage& screen, const std::string& name) {
    std::filesystem::create_directories(OBLEN_ARTIFACTS);
    screen.save(QString::fromStdString(std::string(OBLEN_ARTIFACTS) + "/" + name + ".png"));
}

} // namespace oblen::test
