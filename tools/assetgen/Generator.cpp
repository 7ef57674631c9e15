#include "tools/assetgen/Generator.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <thread>

#include "tools/assetgen/Fingerprint.h"
#include "tools/assetgen/GenerationState.h"
#include "tools/assetgen/PicturePainter.h"
#include "tools/assetgen/SoundWriter.h"
#include "tools/manifest/Manifest.h"

namespace fs = std::filesystem;

namespace assetgen {

namespace {

const char* kStateFile = ".assetgen-state";

struct Job {
    const assets::Entry* entry = nullptr;
    std::string fingerprint;
    bool made = false;
    bool failed = false;
    std::string error;
};

// Everything that changes how the generator behaves: its own binary and the font.
std::string toolFingerprint(const Options& options) {
    Fingerprint print;
    if (!print.addFile("/proc/self/exe")) print.add(std::string_view("no-self"));
    print.add(options.fontPath);
    print.addFile(options.fontPath);
    return print.hex();
}

std::string entryFingerprint(const assets::Entry& e, const std::string& tool, const Options& options, bool& readable) {
    Fingerprint print;
    print.add(tool).add(assets::kindName(e.kind)).add(static_cast<uint64_t>(e.width)).add(static_cast<uint64_t>(e.height));
    readable = true;
    switch (e.kind) {
    case assets::Kind::Picture:
        print.add(assets::shapeName(e.shape))
            .add(static_cast<uint64_t>(e.colour.r) << 24 | e.colour.g << 16 | e.colour.b << 8 | e.colour.a);
        break;
    case assets::Kind::Sound:
        print.add(static_cast<uint64_t>(std::llround(e.seconds * 1e6)));
        break;
    case assets::Kind::Copy:
        print.add(e.source);
        readable = print.addFile((fs::path(options.filesFolder) / e.source).string());
        break;
    }
    return print.hex();
}

std::string writeBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    const std::string temp = path + ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) return "cannot write the file";
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    return ec ? "cannot move the written file into place: " + ec.message() : std::string();
}

// A hand-made picture that gives a size must already be at half of it.
std::string checkCopiedPicture(const assets::Entry& e, const std::string& file) {
    if (!e.hasSize()) return {};
    SDL_Surface* picture = IMG_Load(file.c_str());
    if (!picture) return std::string("a copy with a size must be a picture: ") + IMG_GetError();
    const int w = picture->w, h = picture->h;
    SDL_FreeSurface(picture);
    if (w != e.pixelWidth() || h != e.pixelHeight())
        return "is " + std::to_string(w) + "x" + std::to_string(h) + " pixels, but its design size " +
               std::to_string(e.width) + "x" + std::to_string(e.height) + " needs " + std::to_string(e.pixelWidth()) +
               "x" + std::to_string(e.pixelHeight());
    return {};
}

std::string makeCopy(const assets::Entry& e, const Options& options, const std::string& outPath) {
    const std::string source = (fs::path(options.filesFolder) / e.source).string();
    if (std::string why = checkCopiedPicture(e, source); !why.empty()) return why;
    const std::string temp = outPath + ".part";
    std::error_code ec;
    fs::copy_file(source, temp, fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::rename(temp, outPath, ec);
    return ec ? "cannot copy " + source + ": " + ec.message() : std::string();
}

class Workers {
public:
    Workers(const Options& options, std::vector<Job>& jobs, const GenerationState& previous)
        : options_(options), jobs_(jobs), previous_(previous) {}

    void run(int threads) {
        std::vector<std::thread> pool;
        for (int i = 0; i < threads; ++i) pool.emplace_back([this] { work(); });
        for (std::thread& t : pool) t.join();
    }

private:
    void work() {
        std::unique_ptr<PicturePainter> painter;
        for (size_t i = next_++; i < jobs_.size(); i = next_++) {
            Job& job = jobs_[i];
            const assets::Entry& e = *job.entry;
            const std::string outPath = (fs::path(options_.outFolder) / e.path).string();
            auto was = previous_.find(e.path);
            std::error_code ec;
            if (was != previous_.end() && was->second == job.fingerprint && fs::exists(outPath, ec)) continue;

            std::string why;
            if (e.kind == assets::Kind::Picture) {
                if (!painter) {
                    // Opening faces on the shared FreeType library is not thread-safe.
                    std::lock_guard<std::mutex> lock(fontMutex_);
                    painter = std::make_unique<PicturePainter>(options_.fontPath);
                }
                why = painter->ok() ? painter->paint(e, outPath) : "cannot open the font " + options_.fontPath;
            } else if (e.kind == assets::Kind::Sound) {
                why = writeBytes(outPath, placeholderWav(e.path, e.seconds));
            } else {
                why = makeCopy(e, options_, outPath);
            }
            job.made = why.empty();
            job.failed = !why.empty();
            job.error = why;
        }
        if (painter) {
            std::lock_guard<std::mutex> lock(fontMutex_);
            painter.reset();
        }
    }

    const Options& options_;
    std::vector<Job>& jobs_;
    const GenerationState& previous_;
    std::atomic<size_t> next_{0};
    std::mutex fontMutex_;
};

} // namespace

Report generate(const Options& options) {
    Report report;
    assets::Manifest manifest = assets::Manifest::loadFolder(options.manifestFolder);
    if (!manifest.ok()) {
        report.errors = manifest.errors();
        return report;
    }

    std::error_code ec;
    fs::create_directories(options.outFolder, ec);
    if (ec) {
        report.errors.push_back(options.outFolder + ": cannot create the folder: " + ec.message());
        return report;
    }
    const std::string stateFile = (fs::path(options.outFolder) / kStateFile).string();
    const GenerationState previous = loadState(stateFile);
    const std::string tool = toolFingerprint(options);

    std::vector<Job> jobs;
    jobs.reserve(manifest.entries().size());
    for (const assets::Entry& e : manifest.entries()) {
        Job job;
        job.entry = &e;
        bool readable = true;
        job.fingerprint = entryFingerprint(e, tool, options, readable);
        if (!readable) {
            report.errors.push_back(e.origin + ": hand-made file missing: " + (fs::path(options.filesFolder) / e.source).string());
            continue;
        }
        // Folders are made here, once, so the threads never race to create them.
        fs::create_directories((fs::path(options.outFolder) / e.path).parent_path(), ec);
        if (ec) {
            report.errors.push_back(e.origin + ": cannot create its folder: " + ec.message());
            continue;
        }
        jobs.push_back(std::move(job));
    }

    int threads = options.threads > 0 ? options.threads : static_cast<int>(std::min(8u, std::max(1u, std::thread::hardware_concurrency())));
    threads = std::max(1, std::min<int>(threads, static_cast<int>(jobs.size())));
    Workers(options, jobs, previous).run(threads);

    GenerationState next;
    for (const Job& job : jobs) {
        if (job.failed) {
            report.errors.push_back(job.entry->origin + ": " + job.entry->path + ": " + job.error);
            continue;
        }
        (job.made ? report.made : report.kept)++;
        next[job.entry->path] = job.fingerprint;
    }
    // Outputs the previous run made whose entries are gone.
    for (const auto& [path, fingerprint] : previous) {
        if (manifest.find(path)) continue;
        if (fs::remove(fs::path(options.outFolder) / path, ec)) ++report.removed;
    }
    if (!saveState(stateFile, next)) report.errors.push_back(stateFile + ": cannot write");

    if (report.ok() && !options.stampPath.empty()) {
        std::ofstream stamp(options.stampPath, std::ios::trunc);
        stamp << report.made << " made, " << report.kept << " kept, " << report.removed << " removed\n";
        if (!stamp.flush()) report.errors.push_back(options.stampPath + ": cannot write");
    }
    return report;
}

} // namespace assetgen
