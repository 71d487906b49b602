// draw-pictures FOLDER [SERVER_FILES]: draws the client's own pictures ("@2x" PNG and JPEG files) and
// the scanner's click sound into FOLDER (the project's Resources/), and the local platform server's
// pictures into SERVER_FILES (PlatformServer/seed/files/).
#include <iostream>

#include "tools/pictures/Click.h"
#include "tools/pictures/Pictures.h"

int main(int argc, char** argv) {
    // Wrong usage returns 2, which a calling script can tell from 1, a run in which something
    // could not be written.
    if (argc != 2 && argc != 3) {
        std::cerr << "usage: draw-pictures FOLDER [SERVER_FILES]\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    int failures = 0;
    // The lists are joined before drawing starts. Each temporary list lives until its loop ends,
    // so its entries can be moved out.
    auto all = pictures::previewPictures();
    for (auto& p : pictures::shellPictures()) all.push_back(std::move(p));
    for (auto& p : pictures::memberPictures()) all.push_back(std::move(p));
    for (auto& p : pictures::formPictures()) all.push_back(std::move(p));
    for (auto& p : pictures::productPictures()) all.push_back(std::move(p));
    for (auto& p : pictures::shopPictures()) all.push_back(std::move(p));
    for (auto& p : pictures::addressPictures()) all.push_back(std::move(p));
    for (auto& p : pictures::sharePictures()) all.push_back(std::move(p));
    for (auto& p : pictures::forumTextPictures()) all.push_back(std::move(p));
    for (auto& p : pictures::forumInputPictures()) all.push_back(std::move(p));
    for (auto& p : pictures::forumMemberPictures()) all.push_back(std::move(p));
    for (auto& p : pictures::newsPictures()) all.push_back(std::move(p));
    for (auto& p : pictures::forumTopicPictures()) all.push_back(std::move(p));
    for (auto& p : pictures::sampleAppPictures()) all.push_back(std::move(p));
    // Every picture gets a fresh Sketch, so no path, dash or colour carries over to the next. The
    // folder parameter hides the outer variable, which lets the same function serve both
    // destinations.
    auto draw = [&failures](const pictures::Picture& p, const std::filesystem::path& folder) {
        pictures::Sketch sketch(p.width, p.height);
        p.draw(sketch);
        const std::filesystem::path name(p.name);
        const bool jpeg = name.extension() == ".jpg";
        const auto file =
            p.plain ? folder / name : folder / (name.stem().string() + "@2x" + name.extension().string());
        std::filesystem::create_directories(file.parent_path());
        // A failed write is counted and the run goes on, so one pass reports every file that could
        // not be written.
        if (!(jpeg ? sketch.writeJpeg(file, 90) : sketch.writePng(file))) {
            std::cerr << "cannot write " << file << "\n";
            ++failures;
        }
    };
    for (const auto& p : all) draw(p, folder);
    if (argc == 3)
        for (const auto& p : pictures::serverPictures()) draw(p, argv[2]);
    // Comes after the pictures, whose drawing has already created the folder.
    if (!pictures::writeClick(folder / "sys_pre_scan.wav")) {
        std::cerr << "cannot write the click sound\n";
        ++failures;
    }
    // The count is that of the joined client list; the server's pictures are not in it.
    std::cout << all.size() << " pictures and 1 sound in " << folder.string() << "\n";
    return failures == 0 ? 0 : 1;
}
