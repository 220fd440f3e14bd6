/*
 * Tests picking, narrowing, uploading, showing and removing pictures in a form's image slots, and
 * building media addresses. ImageUploadTest writes pictures or plain bytes into a temporary folder
 * and queues them with ScriptedFilePickers.setNextFile before an upload asks. It then runs
 * ImageUploader on an UploadForm. Each test checks the form's slot name and its isFileSelected and
 * isFileUploading flags against the server's recorded requests, banners and navigation. The
 * display tests build ImageSlotArea, UploadedImageArea and ZoomProfileImage widgets and wait until
 * their network images arrive.
 */
#include "app/lockedFiles/media/image_upload.h"
#include "app/lockedFiles/media/media_path.h"
#include "app/lockedFiles/server/api_service.h"
#include "app/lockedFiles/server/auth_helper.h"
#include "app/lockedFiles/widgets/common_widgets.h"
#include "platform/services/pickers.h"
#include "platform/ui/zoom_dialog.h"
#include "platform/ui/zoomable_image.h"
#include "support/picture_file.h"
#include "support/signed_in_client.h"
#include "support/wait.h"

#include <QBuffer>
#include <QPushButton>
#include <QImage>
#include <QImageReader>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace ferrowin;

namespace {

// A form controller with picture slots, as the screens have.
struct UploadForm : QObject, FormImageSlots {};

class ImageUploadTest : public ::test::SignedInClient {
protected:
    // Writes a single-colour picture of the given size and format; an empty path fails the
    // expectation but is still returned.
    QString writeImage(int width, int height, const char *format, const QString &name)
    {
        const QString path = ::test::writePicture(folder, name, QColor(30, 120, 200), {width, height}, format);
        EXPECT_FALSE(path.isEmpty());
        return path;
    }

    // A file of exactly this many bytes that holds no image.
    QString writeBytes(qint64 size, const QString &name)
    {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(size, 'x'));
        return file.fileName();
    }

    // Always fills the first slot from the gallery; an ApiError from the upload reaches the
    // caller, as ARefusedUpload expects.
    void upload(const QString &folderName)
    {
        ::test::finish(ImageUploader::upload(form, &form, kFirstImageSlot, ImageSource::Gallery, folderName));
    }

    // Requires exactly one banner, so any extra warning or error fails.
    void expectOnlyBanner(BannerType type, const char *message)
    {
        ASSERT_EQ(banners.banners.size(), 1u);
        EXPECT_EQ(banners.banners[0].type, type);
        EXPECT_EQ(banners.banners[0].message, QString::fromUtf8(message));
    }

    // The stored name of the demo club's picture of its member number `member` (every 25th has one).
    QString seededPicture(int member) const
    {
        // The trailing underscore stops member 2 from also matching pictures of member 25 and up.
        const std::string prefix = "^seed_member_" + std::to_string(member) + "_";
        const auto reply =
            server.call(QStringLiteral("common/getAll"),
                        {{"useModel", "MemberInfo"}, {"useWhere", {{"profileImage", {{"$regex", prefix}}}}}}, token);
        const auto &docs = reply.body["data"]["docs"];
        EXPECT_EQ(docs.size(), 1u) << reply.body.dump();
        // An empty string comes back when no record matches, after the size expectation has
        // already failed.
        return docs.empty() ? QString() : QString::fromStdString(docs[0].value("profileImage", ""));
    }

    // Decodes the bytes in memory, with the format taken from their content.
    static QImage imageOf(const QByteArray &bytes)
    {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        return QImageReader(&buffer).read();
    }

    // Removed, with everything written into it, when the fixture ends.
    QTemporaryDir folder;
    services::ScriptedFilePickers pickers;
    UploadForm form;
};

TEST_F(ImageUploadTest, SendsThePickedPictureNarrowedToItsFolderWidthAndShowsTheStoredOne)
{
    const struct {
        const char *folder;
        const char *file;
        const char *format;
        int width, height;
        int sentWidth, sentHeight;
        const char *extension;
    } cases[] = {
        {"profilePicture", "logo.png", "PNG", 1000, 500, 600, 300, "png"},
        {"documents", "scan.png", "PNG", 1500, 900, 1200, 720, "png"},
        {"documents", "receipt.jpg", "JPG", 800, 400, 800, 400, "jpg"},
        {"profilePicture", "face.jpeg", "JPG", 600, 600, 600, 600, "jpg"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        server.reset();
        // Set to 40 beforehand, so the check that it ends at 0 shows that the upload reset it.
        global.uploadProgress.set(40.0);
        pickers.setNextFile(writeImage(c.width, c.height, c.format, QString::fromUtf8(c.file)));
        upload(QString::fromUtf8(c.folder));

        const auto sent = onlyRequestTo(QStringLiteral("common/media/") + c.folder);
        ASSERT_EQ(sent.method, "POST");
        const Json body = sent.json();
        std::vector<std::string> keys;
        for (const auto &[key, value] : body.items())
            keys.push_back(key);
        // The body holds exactly these two keys, in this order.
        EXPECT_EQ(keys, (std::vector<std::string>{"fileName", "fileData"}));
        const QString fileName = QString::fromStdString(body["fileName"].get<std::string>());
        // The sent name is 13 digits, a dot and the extension.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{13}\\.") + c.extension + u'$').match(fileName).hasMatch())
            << fileName.toStdString();
        const QImage sentImage =
            imageOf(QByteArray::fromBase64(QByteArray::fromStdString(body["fileData"].get<std::string>())));
        EXPECT_EQ(sentImage.size(), QSize(c.sentWidth, c.sentHeight));

        // The server stores it under a name of its own that nobody can guess, which the form keeps.
        const QString stem = fileName.left(fileName.lastIndexOf(u'.'));
        // The stored name is the sent stem, an underscore and 32 hex digits, and it replaces the
        // slot's name.
        EXPECT_TRUE(QRegularExpression(u'^' + stem + QStringLiteral("_[0-9a-f]{32}\\.") + c.extension + u'$')
                        .match(form.firstImageName)
                        .hasMatch())
            << form.firstImageName.toStdString();
        EXPECT_TRUE(form.isFileSelected.get());
        EXPECT_FALSE(form.isFileUploading.get());
        EXPECT_EQ(global.uploadProgress.get(), 0.0);

        // The stored picture is fetched fresh from its folder under the stored name, at the
        // narrowed size.
        UploadedImageArea shown([] {}, QString::fromUtf8(c.folder), form.firstImageName);
        shown.show();
        ui::NetworkImage *picture = shown.image()->image();
        EXPECT_EQ(picture->caching(), ui::ImageCaching::Fresh);
        EXPECT_TRUE(picture->address().path().endsWith(QStringLiteral("/") + c.folder + u'/' + form.firstImageName));
        EXPECT_EVENTUALLY(!picture->image().isNull());
        EXPECT_EQ(picture->image().size(), QSize(c.sentWidth, c.sentHeight));
    }
    EXPECT_TRUE(banners.banners.empty());
}

TEST_F(ImageUploadTest, AFileOfMoreThanThreeMillionBytesIsRefusedBeforeAnythingIsSent)
{
    const struct {
        // 3,000,000 bytes are still sent and 3,000,001 are refused, with a warning and the slot's
        // old name kept.
        qint64 size;
        bool sent;
    } cases[] = {{3'000'000, true}, {3'000'001, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.size);
        server.reset();
        // Cleared for each case, so expectOnlyBanner sees only this case's banner.
        banners.banners.clear();
        form.firstImageName = QStringLiteral("before.png");
        form.isFileSelected.set(false);
        pickers.setNextFile(writeBytes(c.size, QStringLiteral("big.png")));
        upload(kProfilePictureFolder);

        const auto requests = server.requestsTo(QStringLiteral("common/media/profilePicture"));
        ASSERT_EQ(requests.size(), c.sent ? 1u : 0u);
        EXPECT_FALSE(form.isFileUploading.get());
        EXPECT_EQ(form.isFileSelected.get(), c.sent);
        if (c.sent) {
            EXPECT_EQ(
                QByteArray::fromBase64(QByteArray::fromStdString(requests[0].json()["fileData"].get<std::string>())),
                QByteArray(c.size, 'x'))
                << "a file that holds no image goes as it was picked";
            EXPECT_NE(form.firstImageName, QStringLiteral("before.png"));
            EXPECT_TRUE(banners.banners.empty());
        } else {
            EXPECT_EQ(form.firstImageName, QStringLiteral("before.png"));
            expectOnlyBanner(BannerType::Warning, "File Size Not Allowed");
        }
    }
}

TEST_F(ImageUploadTest, NothingPickedWarnsAndLeavesTheSlotAlone)
{
    // No file is queued, so the picker answers with nothing: one ask, a warning, and no request.
    form.firstImageName = QStringLiteral("kept.png");
    upload(kProfilePictureFolder);
    EXPECT_TRUE(server.requestsTo(QStringLiteral("common/media/profilePicture")).empty());
    EXPECT_EQ(form.firstImageName, QStringLiteral("kept.png"));
    EXPECT_FALSE(form.isFileUploading.get());
    EXPECT_FALSE(form.isFileSelected.get());
    expectOnlyBanner(BannerType::Warning, "No Image Selected");
    ASSERT_EQ(pickers.asked().size(), 1u);
}

// The form it was uploaded from stays, with everything typed: no network page.
TEST_F(ImageUploadTest, ARefusedUploadKeepsTheSlotAndFailsAfterTheFailureRoad)
{
    // The server's message becomes the error banner, and no route to "/network-issue" may be
    // pushed.
    server.failWith(QStringLiteral("common/media/profilePicture"), 500, QStringLiteral("Disk full"));
    form.firstImageName = QStringLiteral("old.png");
    form.isFileSelected.set(true);
    pickers.setNextFile(writeImage(100, 100, "PNG", QStringLiteral("small.png")));
    EXPECT_THROW(upload(kProfilePictureFolder), ApiError);

    EXPECT_EQ(form.firstImageName, QStringLiteral("old.png"));
    EXPECT_TRUE(form.isFileSelected.get());
    EXPECT_FALSE(form.isFileUploading.get());
    expectOnlyBanner(BannerType::Error, "Disk full");
    for (const auto &call : navigator.calls)
        EXPECT_NE(call.route, QStringLiteral("/network-issue"));
}

TEST_F(ImageUploadTest, RemovingEmptiesTheSlotEvenWhileAnUploadRunsAndTheLastToFinishWins)
{
    pickers.setNextFile(writeImage(100, 100, "PNG", QStringLiteral("late.png")));
    // The picker answers at once, so the upload into the second slot is already running when
    // prepareUploader returns.
    prepareUploader(form, kSecondImageSlot, kDocumentsFolder);
    ASSERT_TRUE(form.isFileUploading.get()) << "the picker answered at once, the upload is on its way";

    form.secondImageName = QStringLiteral("earlier.png");
    form.isFileSelected.set(true);
    // Removal clears the slot's name and both flags at once, even though the upload has not
    // finished.
    ImageUploader::removeImage(form, kSecondImageSlot);
    EXPECT_EQ(form.secondImageName, QString());
    EXPECT_FALSE(form.isFileSelected.get());
    EXPECT_FALSE(form.isFileUploading.get());

    // The running upload then finishes and writes its name into the slot again, so the later of
    // the two wins.
    EXPECT_EVENTUALLY(form.isFileSelected.get());
    EXPECT_TRUE(form.secondImageName.endsWith(QStringLiteral(".png")));
    EXPECT_TRUE(form.firstImageName.isEmpty()) << "the other slot is untouched";
}

TEST_F(ImageUploadTest, MediaAddressesKeepEveryPartInItsOwnSegment)
{
    const QString base = server.baseUrl() + QStringLiteral("/ferrowin/_media/ferrowin_demo/");
    const struct {
        const char *folder;
        const char *fileName;
        // Expected address after the tenant's folder, or nullptr when the URL must be invalid.
        const char *address;  // after the tenant's folder; nullptr: invalid
    } cases[] = {
        {"documents", "1700000000000.pdf", "documents/1700000000000.pdf"},
        {"profilePicture", "seed_member_3.png", "profilePicture/seed_member_3.png"},
        {"documents", "../other_club/a.png", "documents/..%2Fother_club%2Fa.png"},
        {"documents", "a b?c#d.png", "documents/a%20b%3Fc%23d.png"},
        {"documents", "..", nullptr},
    };
    for (const auto &c : cases) {
        const QUrl address = prepareMediaPath(QString::fromUtf8(c.folder), QString::fromUtf8(c.fileName));
        if (!c.address) {
            EXPECT_FALSE(address.isValid()) << c.fileName;
            continue;
        }
        EXPECT_EQ(address.toString(QUrl::FullyEncoded), base + c.address) << c.fileName;
        EXPECT_EQ(address.host(), QStringLiteral("127.0.0.1"));
    }

    // A token whose payload holds only _id puts null where the tenant's folder stands.
    StorageHelper::write(QStringLiteral("token"), server.mintToken({{"_id", "abc"}}));
    EXPECT_EQ(prepareMediaPath(kDocumentsFolder, QStringLiteral("x.png")).toString(),
              server.baseUrl() + QStringLiteral("/ferrowin/_media/null/documents/x.png"));

    StorageHelper::erase();
    // With no stored token, building the address throws, while the thumbnail reports a failure
    // instead.
    EXPECT_THROW(prepareMediaPath(kDocumentsFolder, QStringLiteral("x.png")), TokenError);
    ZoomProfileImage withoutToken(kProfilePictureFolder, QStringLiteral("x.png"));
    EXPECT_EVENTUALLY(withoutToken.thumbnail()->hasFailed());
}

TEST_F(ImageUploadTest, AProfilePictureIsARoundThumbnailThatOpensEnlarged)
{
    // The window is made large enough to hold the enlarged dialog, which becomes one of its
    // children.
    QWidget window;
    window.resize(1200, 800);
    // Member 0's seeded picture is stored on the server, so the thumbnail can load a real image.
    const QString seeded = seededPicture(0);
    auto *picture = new ZoomProfileImage(kProfilePictureFolder, seeded, &window);
    window.show();
    MyThumbnail *thumbnail = picture->thumbnail();
    EXPECT_EQ(thumbnail->size(), QSize(ZoomProfileImage::kSize, ZoomProfileImage::kSize));
    EXPECT_EQ(thumbnail->address(), prepareMediaPath(kProfilePictureFolder, seeded));
    EXPECT_EVENTUALLY(!thumbnail->image().isNull());

    QTest::mouseClick(picture, Qt::LeftButton);
    ui::ScaleUpDialog *dialog = window.findChild<ui::ScaleUpDialog *>();
    ASSERT_NE(dialog, nullptr);
    auto *zoomed = qobject_cast<ZoomDoubleTapImage *>(dialog->content());
    ASSERT_NE(zoomed, nullptr);
    EXPECT_EVENTUALLY(!zoomed->view()->image().isNull());
    // The enlarged view loads the same file as the thumbnail, so both decoded images have the same
    // size.
    EXPECT_EQ(zoomed->view()->image().size(), thumbnail->image().size());
    dialog->close();
}

TEST_F(ImageUploadTest, TheImageSlotShowsThePickerButtonThenTheUploadThenTheStoredPicture)
{
    // The slot starts on the picker button, since the form holds no picture.
    ImageSlotArea area(form, &form, kFirstImageSlot, kProfilePictureFolder);
    area.show();
    ASSERT_NE(qobject_cast<UploadImageArea *>(area.shown()), nullptr);

    pickers.setNextFile(writeImage(900, 300, "PNG", QStringLiteral("slot.png")));
    QTest::mouseClick(area.shown()->findChild<QPushButton *>(QStringLiteral("uploadImageButton")), Qt::LeftButton);
    // Right after the click the slot already shows the uploading state, because the queued file
    // answers the picker at once.
    EXPECT_NE(qobject_cast<UploadingImageArea *>(area.shown()), nullptr);
    EXPECT_EVENTUALLY(qobject_cast<UploadedImageArea *>(area.shown()));
    auto *uploaded = qobject_cast<UploadedImageArea *>(area.shown());
    ASSERT_NE(uploaded, nullptr);
    ui::NetworkImage *picture = uploaded->image()->image();
    EXPECT_TRUE(picture->address().path().endsWith(QStringLiteral("/profilePicture/") + form.firstImageName));
    EXPECT_EVENTUALLY(!picture->image().isNull());
    // A 900 x 300 picture is narrowed to 600 wide for profilePicture, which gives 600 x 200.
    EXPECT_EQ(picture->image().size(), QSize(600, 200));

    // Removing returns the slot to the picker button and clears the slot's name and selected flag.
    QTest::mouseClick(uploaded->findChild<QToolButton *>(QStringLiteral("removeImageButton")), Qt::LeftButton);
    EXPECT_NE(qobject_cast<UploadImageArea *>(area.shown()), nullptr);
    EXPECT_TRUE(form.firstImageName.isEmpty());
    EXPECT_FALSE(form.isFileSelected.get());
}

TEST_F(ImageUploadTest, TheAttachedPictureOffersItsRemoval)
{
    int removals = 0;
    // Member 25 is the next seeded member with a picture.
    UploadedImageArea area([&removals] { ++removals; }, kProfilePictureFolder, seededPicture(25));
    area.show();
    auto *remove = area.findChild<QToolButton *>(QStringLiteral("removeImageButton"));
    ASSERT_NE(remove, nullptr);
    // The removal button sits at its parent's origin, and the picture's parent is kWidth wide.
    EXPECT_EQ(remove->pos(), QPoint(0, 0));
    EXPECT_EQ(area.image()->parentWidget()->width(), UploadedImageArea::kWidth);
    QTest::mouseClick(remove, Qt::LeftButton);
    EXPECT_EQ(removals, 1);
    EXPECT_EVENTUALLY(!area.image()->image()->image().isNull());
}

}  // namespace

namespace {

// A form's column as the exercise, media and logo forms lay it out: the image slot with a
// field under it, in a window 800 px tall.
TEST_F(ImageUploadTest, TheStoredPictureTakesItsOwnHeightAndItsRemovalSitsOnItsCorner)
{
    // Wide, square and tall pictures.
    const struct {
        int width, height;
    } pictures[] = {{900, 300}, {600, 600}, {400, 800}};
    for (const auto &p : pictures) {
        SCOPED_TRACE(::testing::Message() << p.width << "x" << p.height);
        QWidget window;
        window.resize(750, 800);
        auto *column = new QVBoxLayout(&window);
        // Created without a parent; adding it to the column reparents it to the window, which
        // deletes it at the end of each pass.
        auto *area = new ImageSlotArea(form, &form, kFirstImageSlot, kProfilePictureFolder);
        column->addWidget(area);
        auto *below = new QLineEdit(&window);
        column->addWidget(below);
        column->addStretch(1);
        window.show();

        pickers.setNextFile(writeImage(p.width, p.height, "PNG", QStringLiteral("slot.png")));
        upload(kProfilePictureFolder);
        EXPECT_EVENTUALLY(qobject_cast<UploadedImageArea *>(area->shown()));
        auto *uploaded = qobject_cast<UploadedImageArea *>(area->shown());
        ASSERT_NE(uploaded, nullptr);
        ui::NetworkImage *picture = uploaded->image()->image();
        EXPECT_EVENTUALLY(!picture->image().isNull());
        // The height follows the picture's ratio at kWidth: 900 x 300 gives kWidth / 3, and 400 x
        // 800 gives 2 * kWidth.
        const int pictureHeight = UploadedImageArea::kWidth * p.height / p.width;
        EXPECT_EVENTUALLY(picture->height() == pictureHeight) << picture->height();
        EXPECT_EQ(picture->width(), UploadedImageArea::kWidth);
        // The slot may be at most 20 px taller than its picture.
        EXPECT_EVENTUALLY(area->height() <= pictureHeight + 20) << area->height();

        // The removal stands on the picture's top corner, and the field below stays in the window.
        auto *remove = uploaded->findChild<QToolButton *>(QStringLiteral("removeImageButton"));
        const QRect pictureBox(picture->mapTo(&window, QPoint()), picture->size());
        const QRect removeBox(remove->mapTo(&window, QPoint()), remove->size());
        // The button's top-left or top-right corner must lie on the picture, at most 8 px below
        // its top edge.
        EXPECT_TRUE(pictureBox.contains(removeBox.topLeft()) || pictureBox.contains(removeBox.topRight()));
        EXPECT_LE(removeBox.top() - pictureBox.top(), 8);
        EXPECT_LE(removeBox.width(), 48) << "the cross is drawn in the middle of its button";
        // The field under the slot must end inside the 800 px window and start within 20 px of the
        // slot.
        EXPECT_LE(below->mapTo(&window, QPoint(0, below->height())).y(), 800);
        EXPECT_LE(below->y() - (area->y() + area->height()), 20);

        // Empties the shared form's slot, so the next pass starts again from the picker button.
        ImageUploader::removeImage(form, kFirstImageSlot);
    }
}

}  // namespace
