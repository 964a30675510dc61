// The illustration frame: a break's picture with its four corners rounded.
#pragma once

#include "controls/controle.h"

#include <QPixmap>
#include <QPolygonF>
#include <string>
#include <vector>

namespace veltora {

// Shows a picture with its four corners rounded (radius up to 14) by painting them over in the
// surrounding colour. Without a picture it is an empty 1 x 1 widget.
class ImageArrondie : public Controle {
  public:
    static constexpr int RAYON = 14;

    ImageArrondie(QWidget* parent, const std::string& fond);

    // Keeps the picture (as long as it is shown) and takes its size.
    void montrer(const QPixmap& image);
    void apply_fond(const std::string& fond);

    // Corner radius for a picture of l x h: 0 when it would be below 2.
    static int rayon_pour(int l, int h);
    const QPixmap& image() const { return image_; }

  protected:
    void calculer() override;
    void peindre(QPainter& p) override;

  private:
    QPixmap image_;
    std::string fond_couleur_;
    std::vector<QPolygonF> coins_;
};

} // namespace veltora
