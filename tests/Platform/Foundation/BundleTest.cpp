/*
 * Checks where the sandbox keeps its folders and how the main bundle finds resources and version
 * values. Both are tested on temporary folders: the sandbox is given a new home, and the bundle is
 * pointed at a folder filled with a property list, a picture and a subfolder. The main bundle is
 * shared by the whole process, so its resource path and version are put back at the end of the
 * test.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/PropertyList.h"
#include "Platform/Foundation/Sandbox.h"
#include "tests/support/TestSupport.h"

using ns::Bundle;
using ns::Value;

namespace {

TEST(BundleTest, SandboxFoldersLiveUnderTheChosenHome) {
    testing_support::TempDir home;
    ASSERT_TRUE(ns::Sandbox::setHome(home.path()));
    EXPECT_EQ(ns::Sandbox::home(), home.path());
    for (const auto& folder :
         {ns::Sandbox::documents(), ns::Sandbox::caches(), ns::Sandbox::preferences(), ns::Sandbox::tmp()}) {
        // Reset for each folder, so that a true left by the previous one cannot hide a wrong
        // answer.
        bool isDirectory = false;
        EXPECT_TRUE(ns::FileManager::fileExists(folder, &isDirectory) && isDirectory) << folder;
    }
    EXPECT_EQ(ns::Sandbox::caches(), home.path() / "Library/Caches");
    // The unnamed stream creates an empty file and closes it at the end of the statement, so the
    // file is there when setHome meets it.
    std::ofstream(home.path() / "file");
    EXPECT_FALSE(ns::Sandbox::setHome(home.path() / "file")) << "a file is in the way";
    EXPECT_EQ(ns::Sandbox::home(), home.path()) << "the home stays as it was";
}

TEST(BundleTest, ResourcesVersionAndAppIdList) {
    testing_support::TempDir resources;
    const Value appId = ns::Dictionary{{"CLIENTAPPID", "2048"}, {"CLIENTUPDATETIME", "2015-03-01 08:05:09"}};
    ASSERT_TRUE(ns::PropertyList::writeToFile(appId, resources.path() / "appId.plist"));
    std::ofstream(resources.path() / "sys_pre_appview.png") << "png";
    ASSERT_TRUE(ns::FileManager::createDirectory(resources.path() / "app"));

    Bundle& bundle = Bundle::mainBundle();
    // Kept because the bundle outlives this test.
    const auto savedResources = bundle.resourcePath();
    bundle.setResourcePath(resources.path());

    const auto path = bundle.pathForResource("appId", "plist");
    ASSERT_TRUE(path);
    EXPECT_EQ(ns::PropertyList::dictionaryWithContentsOfFile(*path), appId);
    // With an empty type the name is taken as it stands, extension included; folders are found the
    // same way.
    EXPECT_EQ(bundle.pathForResource("sys_pre_appview.png", ""),
              (resources.path() / "sys_pre_appview.png").string());
    EXPECT_EQ(bundle.pathForResource("app", ""), (resources.path() / "app").string());
    EXPECT_FALSE(bundle.pathForResource("sys_pre_appview", "jpg"));
    EXPECT_FALSE(bundle.pathForResource("", ""));
    // Full paths in name order, with the subfolder itself listed beside the files.
    EXPECT_EQ(bundle.pathsForResources(),
              (std::vector<std::string>{(resources.path() / "app").string(),
                                        (resources.path() / "appId.plist").string(),
                                        (resources.path() / "sys_pre_appview.png").string()}));

    EXPECT_EQ(bundle.objectForInfoDictionaryKey("CFBundleVersion"), Value("1.0"));
    EXPECT_TRUE(bundle.objectForInfoDictionaryKey("CFBundleShortVersionString").isMissing());
    bundle.setInfoValue("CFBundleVersion", "2.3");
    EXPECT_EQ(bundle.objectForInfoDictionaryKey("CFBundleVersion"), Value("2.3"));

    // Back to the value that was checked above before the change.
    bundle.setInfoValue("CFBundleVersion", "1.0");
    bundle.setResourcePath(savedResources);
}

}  // namespace
