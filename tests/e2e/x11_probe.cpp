// A small X client for the end-to-end tests: reads screen pixels and presses a window's close
// button (WM_DELETE_WINDOW), which xdotool cannot do without a window manager.
//   x11_probe pixel X Y          prints "R G B" of the root window's pixel
//   x11_probe box X1 Y1 X2 Y2 R G B   prints how many pixels of the box have that colour
//   x11_probe hash X1 Y1 X2 Y2   prints a hash of the box's pixels (to see that a text changed)
//   x11_probe close WINDOW_ID    sends the close request to the window
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>

static int rgb_of(XImage* image, int x, int y, int* r, int* g, int* b) {
    unsigned long p = XGetPixel(image, x, y);
    *r = (int)((p & image->red_mask) >> __builtin_ctzl(image->red_mask));
    *g = (int)((p & image->green_mask) >> __builtin_ctzl(image->green_mask));
    *b = (int)((p & image->blue_mask) >> __builtin_ctzl(image->blue_mask));
    return 0;
}

int main(int argc, char** argv) {
    Display* display = XOpenDisplay(nullptr);
    if (!display || argc < 2) return 2;
    Window root = DefaultRootWindow(display);
    if (!strcmp(argv[1], "pixel") && argc == 4) {
        XImage* image = XGetImage(display, root, atoi(argv[2]), atoi(argv[3]), 1, 1, AllPlanes,
                                  ZPixmap);
        if (!image) return 1;
        int r, g, b;
        rgb_of(image, 0, 0, &r, &g, &b);
        printf("%d %d %d\n", r, g, b);
        return 0;
    }
    if (!strcmp(argv[1], "box") && argc == 9) {
        int x1 = atoi(argv[2]), y1 = atoi(argv[3]), x2 = atoi(argv[4]), y2 = atoi(argv[5]);
        int want[3] = {atoi(argv[6]), atoi(argv[7]), atoi(argv[8])};
        XImage* image = XGetImage(display, root, x1, y1, x2 - x1 + 1, y2 - y1 + 1, AllPlanes,
                                  ZPixmap);
        if (!image) return 1;
        int count = 0;
        for (int y = 0; y <= y2 - y1; y++)
            for (int x = 0; x <= x2 - x1; x++) {
                int r, g, b;
                rgb_of(image, x, y, &r, &g, &b);
                count += r == want[0] && g == want[1] && b == want[2];
            }
        printf("%d\n", count);
        return 0;
    }
    if (!strcmp(argv[1], "hash") && argc == 6) {
        int x1 = atoi(argv[2]), y1 = atoi(argv[3]), x2 = atoi(argv[4]), y2 = atoi(argv[5]);
        XImage* image = XGetImage(display, root, x1, y1, x2 - x1 + 1, y2 - y1 + 1, AllPlanes,
                                  ZPixmap);
        if (!image) return 1;
        unsigned long long hash = 1469598103934665603ULL;
        for (int y = 0; y <= y2 - y1; y++)
            for (int x = 0; x <= x2 - x1; x++) hash = (hash ^ XGetPixel(image, x, y)) * 1099511628211ULL;
        printf("%llx\n", hash);
        return 0;
    }
    if (!strcmp(argv[1], "close") && argc == 3) {
        Window window = strtoul(argv[2], nullptr, 0);
        XEvent event = {};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = (long)XInternAtom(display, "WM_DELETE_WINDOW", False);
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, window, False, NoEventMask, &event);
        XFlush(display);
        return 0;
    }
    return 2;
}
