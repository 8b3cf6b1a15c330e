// A list of images that all have one size, kept by a window or a data module.
#pragma once

#include <QObject>

namespace ui {

class TImageList : public QObject {
  public:
    TImageList(const QString& name, int width, int height) : width_(width), height_(height) {
        setObjectName(name);
    }

    int Width() const { return width_; }
    int Height() const { return height_; }

  private:
    int width_;
    int height_;
};

}  // namespace ui
