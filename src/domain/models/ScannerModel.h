#pragma once

#include "core/utils/SafeHtml.h"
#include "domain/models/MedialModel.h"
#include "domain/models/ScannerDetailsArguments.h"

#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <optional>

// One scanner or product of the catalogue. Every field is optional; each
// reader fills only the fields of its own keys. Screens read it through the
// gadget properties.
struct ScannerModel {
    Q_GADGET
    Q_PROPERTY(int id READ idOrZero)
    Q_PROPERTY(QString name READ nameText)
    Q_PROPERTY(QString price READ priceText)
    Q_PROPERTY(QString coverImage READ coverImageText)
    Q_PROPERTY(QString shortDescription READ shortDescriptionText)
    Q_PROPERTY(QString pdfFile READ pdfFileText)
    Q_PROPERTY(bool soldOut READ soldOut)
    Q_PROPERTY(QStringList pictures READ pictures)
    // What a grid tile shows: the text, or "--" when the field is absent.
    Q_PROPERTY(QString tileName READ tileName)
    Q_PROPERTY(QString tilePrice READ tilePrice)
    Q_PROPERTY(QString tileDescription READ tileDescription)
    // The description as rich text that loads nothing from anywhere.
    Q_PROPERTY(QString descriptionHtml READ descriptionHtml)
    // What a tile passes to the details route of its kind.
    Q_PROPERTY(QVariantMap detailsArguments READ detailsArgumentsMap)

public:
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<bool> isSold;
    std::optional<QString> price;
    std::optional<QString> coverImage;
    std::optional<QString> shortDescription;
    std::optional<QString> pdfFile;
    std::optional<QList<MedialModel>> media;

    // An element of a scanner list page.
    static std::optional<ScannerModel> fromJsonIndex(const QJsonObject &json);
    // An element of a product list page: also "is_sold".
    static std::optional<ScannerModel> fromJsonProductIndex(const QJsonObject &json);
    // The details of one item: also "media" (never absent afterwards) and "pdf_file".
    static std::optional<ScannerModel> fromJsonShow(const QJsonObject &json);

    // The identifier that the details routes take: 0 when absent or out of range.
    int idOrZero() const;
    QString nameText() const { return name.value_or(QString()); }
    QString priceText() const { return price.value_or(QString()); }
    QString coverImageText() const { return coverImage.value_or(QString()); }
    QString shortDescriptionText() const { return shortDescription.value_or(QString()); }
    QString pdfFileText() const { return pdfFile.value_or(QString()); }
    bool soldOut() const { return isSold.value_or(false); }
    QStringList pictures() const;
    QString tileName() const { return name.value_or(dash()); }
    QString tilePrice() const { return price.value_or(dash()); }
    // One line of the HTML description, as the member reads it.
    QString tileDescription() const { return shortDescription ? SafeHtml::plainText(*shortDescription) : dash(); }
    QString descriptionHtml() const;
    ScannerDetailsArguments detailsArguments() const { return {idOrZero(), nameText()}; }
    QVariantMap detailsArgumentsMap() const { return detailsArguments().toMap(); }

    bool operator==(const ScannerModel &) const = default;

private:
    static QString dash() { return QStringLiteral("--"); }
};
Q_DECLARE_METATYPE(ScannerModel)
