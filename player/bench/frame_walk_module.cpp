// The frame walk benchmark's module frame_walk.kvl: the "Null Effect", which does nothing in eval_state and
// render, and the recorder behind two marked instances of it. The one named "walk start" is the first
// the player visits in a frame (the last effect of the last layer), the one named "walk end" the last
// (the first effect of the first layer); they note the counter and how often player.exe has called the
// C library's allocator, counted through its import table, so the effects' and the driver's own
// allocations are left out. The figures go to the file VELMORIX_BENCH_OUT when a marked effect goes.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "kit/affine2.h"
#include "kit/chunk_loop.h"
#include "kit/chunk_writer.h"
#include "kit/class_info_desc.h"
#include "kit/contracts/chunk_reader.h"
#include "kit/effect.h"
#include "kit/module_exports.h"

namespace {

// The class id this effect reports from get_class_uid; kNullEffectInfo points at this same object,
// so the two cannot disagree.
const ClassUidC kNullEffectUid(0x7E57, 0x100);
// The only chunk id save writes and the only one load hands to EffectI::load, and only at version
// 1.
constexpr uint32_t kChunkBase = 0x1000;
// Cap on recorded frames: 1 << 20 = 1,048,576 records. install reserves this many up front, so
// begin_walk's push_back never reallocates in the middle of a timed run. Frames beyond the cap are
// not recorded.
constexpr int kMaxFrames = 1 << 20;

// ---- Allocation counting: player.exe's imports of the C library's allocator, wrapped.

using MallocFn = void* (*)(size_t);
using CallocFn = void* (*)(size_t, size_t);
using ReallocFn = void* (*)(void*, size_t);

// Counts every call through the three wrappers and is never decremented. free is not wrapped, so
// this counts allocation calls, not live blocks.
long long g_allocations = 0;
// The allocator targets patch_import handed back. They stay null for any import that was not
// found.
MallocFn g_malloc = nullptr;
CallocFn g_calloc = nullptr;
ReallocFn g_realloc = nullptr;

// Counts the call, then forwards it to player.exe's real malloc. Only calls made through the
// patched import slot arrive here.
void* counted_malloc(size_t bytes)
{
    ++g_allocations;
    return g_malloc(bytes);
}
void* counted_calloc(size_t count, size_t bytes)
{
    ++g_allocations;
    return g_calloc(count, bytes);
}
void* counted_realloc(void* block, size_t bytes)
{
    ++g_allocations;
    return g_realloc(block, bytes);
}

// Points the program's import slot of `name` from `dll` at `replacement`; the old target, or null.
void* patch_import(HMODULE module, const char* dll, const char* name, void* replacement)
{
    // Walks the PE headers: the DOS header's e_lfanew leads to the NT headers, whose import
    // directory lists one descriptor per DLL. The list ends at the descriptor whose Name is 0.
    BYTE* base = reinterpret_cast<BYTE*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    for (auto* entry = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); entry->Name;
         ++entry) {
        // DLL names are compared without regard to case.
        if (lstrcmpiA(reinterpret_cast<const char*>(base + entry->Name), dll) != 0) continue;
        // OriginalFirstThunk holds the import names and FirstThunk holds the slots the loader
        // filled with addresses. The loop steps through both in parallel, so names[i] describes
        // slots[i].
        auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + entry->OriginalFirstThunk);
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + entry->FirstThunk);
        for (; names->u1.AddressOfData; ++names, ++slots) {
            // Ordinal imports carry no name to compare, so they are passed over.
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
            const auto* by_name =
                reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<const char*>(by_name->Name), name) != 0) continue;
            DWORD protection;
            // The slot is made writable only for the swap. Its previous protection is then
            // restored.
            VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, PAGE_READWRITE, &protection);
            void* original = reinterpret_cast<void*>(slots->u1.Function);
            slots->u1.Function = reinterpret_cast<ULONG_PTR>(replacement);
            VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, protection, &protection);
            return original;
        }
    }
    // No matching DLL or name: no slot is touched, and the caller sees null.
    return nullptr;
}

// ---- The recorder.

struct WalkRecordC {
    // QueryPerformanceCounter ticks. end and end_allocs stay 0 until end_walk fills them.
    LONGLONG start, end;  // counter at the walk's first and last effect call
    long long start_allocs, end_allocs;
};

class RecorderC {
public:
    // Both marked effects call this from initialize, and installed_ makes the second call do
    // nothing. hooked_ is true only when all three allocator imports were found and replaced.
    void install()
    {
        if (installed_) return;
        installed_ = true;
        records_.reserve(kMaxFrames);
        HMODULE program = GetModuleHandleA(nullptr);
        g_malloc = reinterpret_cast<MallocFn>(
            patch_import(program, "msvcrt.dll", "malloc", reinterpret_cast<void*>(counted_malloc)));
        g_calloc = reinterpret_cast<CallocFn>(
            patch_import(program, "msvcrt.dll", "calloc", reinterpret_cast<void*>(counted_calloc)));
        g_realloc = reinterpret_cast<ReallocFn>(
            patch_import(program, "msvcrt.dll", "realloc", reinterpret_cast<void*>(counted_realloc)));
        hooked_ = g_malloc && g_calloc && g_realloc;
    }

    // Opens one record per frame at the first effect's eval_state. At the cap it returns without
    // setting open_, so the matching end_walk is ignored too.
    void begin_walk()
    {
        if (records_.size() >= size_t(kMaxFrames)) return;
        LARGE_INTEGER now;
        QueryPerformanceCounter(&now);
        records_.push_back({now.QuadPart, 0, g_allocations, 0});
        open_ = true;
    }

    void end_walk()
    {
        // Without an open record, for example a render before any eval_state or a second render in
        // one frame, the last record is left as it is.
        if (!open_) return;
        LARGE_INTEGER now;
        QueryPerformanceCounter(&now);
        records_.back().end = now.QuadPart;
        records_.back().end_allocs = g_allocations;
        open_ = false;
    }

    // Mean, median and 95th percentile of the walk, frame to frame time, and allocations after frame 1.
    void report() const
    {
        const char* path = std::getenv("VELMORIX_BENCH_OUT");
        // With fewer than 3 records there would be fewer than 2 walks after the first frame to
        // summarise. Either marked effect's destructor can call this, and each call rewrites the
        // whole file from the records as they stand.
        if (!path || records_.size() < 3) return;
        std::FILE* out = std::fopen(path, "w");
        if (!out) return;
        LARGE_INTEGER frequency;
        QueryPerformanceFrequency(&frequency);
        // Microseconds per counter tick.
        const double us = 1e6 / double(frequency.QuadPart);
        std::vector<double> walks;
        long long walk_allocs = 0, frame_allocs = 0;
        // Record 0 is left out of these sums and reported on its own. frame_allocs takes the
        // allocations between one walk's start and the next, so it includes each walk's own.
        for (size_t i = 1; i < records_.size(); ++i) {
            walks.push_back(double(records_[i].end - records_[i].start) * us);
            walk_allocs += records_[i].end_allocs - records_[i].start_allocs;
            frame_allocs += records_[i].start_allocs - records_[i - 1].start_allocs;
        }
        const size_t n = walks.size();
        double total = 0;
        for (double w : walks) total += w;
        std::vector<double> sorted = walks;
        std::sort(sorted.begin(), sorted.end());
        // Span from the first walk start to the last, divided by n intervals. With 2000 records, n
        // is 1999.
        const double frame_us = double(records_.back().start - records_.front().start) * us / double(n);
        std::fprintf(out, "hooked %d\n", hooked_ ? 1 : 0);
        std::fprintf(out, "frames %zu\n", records_.size());
        std::fprintf(out, "walk_us_mean %.3f\n", total / double(n));
        // Taken by index in the sorted walks. For n = 1999 the median is sorted[999], and the 95th
        // percentile is sorted[1999 * 95 / 100] = sorted[1899].
        std::fprintf(out, "walk_us_median %.3f\n", sorted[n / 2]);
        std::fprintf(out, "walk_us_p95 %.3f\n", sorted[n * 95 / 100]);
        std::fprintf(out, "frame_us_mean %.3f\n", frame_us);
        std::fprintf(out, "first_frame_walk_allocs %lld\n",
                     records_[0].end_allocs - records_[0].start_allocs);
        std::fprintf(out, "walk_allocs_after_first %lld\n", walk_allocs);
        std::fprintf(out, "frame_allocs_after_first %lld\n", frame_allocs);
        std::fclose(out);
    }

private:
    bool installed_ = false;
    bool hooked_ = false;
    bool open_ = false;
    std::vector<WalkRecordC> records_;
};

RecorderC g_recorder;

// ---- The effect.

class NullEffectC : public EffectI {
public:
    NullEffectC() = default;
    explicit NullEffectC(EditObjectI* original) : EffectI(original) {}
    ~NullEffectC() override
    {
        // Only the two marked instances write the figures, when they are destroyed.
        if (role_ != kPlain) g_recorder.report();
    }

    RootObjectI* create() override { return new NullEffectC(); }
    EditObjectI* create_from(EditObjectI* original) override { return new NullEffectC(original); }
    int save(ChunkWriterI* writer) override
    {
        // EffectI's data is wrapped in one chunk of id kChunkBase at version 1, which load looks
        // for.
        writer->begin_chunk(kChunkBase, 1);
        const int result = EffectI::save(writer);
        writer->end_chunk();
        return result;
    }
    int load(ChunkReaderC* reader) override
    {
        // Called once per chunk at this level. Any other id or version is passed over with
        // kChunkOk instead of failing the load.
        return load_chunk_level(reader, [&](uint32_t id, uint32_t version) -> int {
            return id == kChunkBase && version == 1 ? EffectI::load(reader) : kChunkOk;
        });
    }

    int get_gizmo_count() override { return 0; }
    GizmoI* get_gizmo(int) override { return nullptr; }
    ClassUidC get_class_uid() override { return kNullEffectUid; }
    const char* get_class_name() override { return "Null Effect"; }
    void set_default_file(FileHandleC*) override {}
    ParameterI* get_default_param(int) override { return nullptr; }
    int hit_test(const Vec2C*) override { return 0; }
    void initialize(int, DeviceListC*, TimeBaseC*) override
    {
        // The role comes from the instance name that the bench's description gave it. Only the two
        // marked instances install the recorder.
        const char* name = get_name();
        role_ = std::strcmp(name, "walk start") == 0 ? kStart
                : std::strcmp(name, "walk end") == 0 ? kEnd
                                                     : kPlain;
        if (role_ != kPlain) g_recorder.install();
    }
    void eval_state(int, TimeBaseC*) override
    {
        // The timed span runs from the start effect's eval_state to the end effect's render in the
        // same frame.
        if (role_ == kStart) g_recorder.begin_walk();
    }
    void render(DeviceListC*) override
    {
        if (role_ == kEnd) g_recorder.end_walk();
    }
    Box2C get_bbox() override { return Box2C(); }
    Affine2C* get_transform() override { return &transform_; }

private:
    enum Role { kPlain, kStart, kEnd };
    Role role_ = kPlain;
    Affine2C transform_;
};

// Registered through g_null_effect_desc with make_null_effect as its factory, under the same uid
// and class name the instance reports.
const ClassInfoC kNullEffectInfo = {PluginClass::kClassTypeEffect,
                                    &kNullEffectUid,
                                    kFamilyEffect,
                                    "Null Effect",
                                    "Does nothing; marks the frame walk",
                                    "Velmorix",
                                    "",
                                    "",
                                    "",
                                    nullptr,
                                    0,
                                    nullptr,
                                    0};

RootObjectI* make_null_effect() { return new NullEffectC(); }

ClassInfoDescC g_null_effect_desc(kNullEffectInfo, make_null_effect);

}  // namespace

// Exports the module under the name frame_walk with its single class description.
VELMORIX_PLUGIN_MODULE("frame_walk", &g_null_effect_desc);
