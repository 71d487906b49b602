/*
 * Creates a randomly named folder under the system's temporary directory on construction and
 * deletes it with its contents on destruction.
 */
#pragma once

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

// A temporary folder that goes with the object.
struct Scratch {
    std::filesystem::path path;
    Scratch() {
        path = std::filesystem::temp_directory_path() /
               ("lumora-bench-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(path);
    }
    ~Scratch() {
        // Passing an error code makes remove_all report a failure there instead of throwing, which
        // would end the program from a destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};
