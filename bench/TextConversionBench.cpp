// Rates of the UTF-8 conversions next to glibc's iconv (the usual
// alternative) and memcpy of the input (the ceiling), in bytes of input per
// second so that all three compare. Each case reuses its result buffer across
// iterations, as a caller converting path after path does; "allocs/iter"
// counts calls of the global operator new inside the timed loop.
#include <corvane/CorvaneUnit.h>

#include <benchmark/benchmark.h>
#include <iconv.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {
// Counts for the whole process, from every thread. Only differences between two readings are used.
std::atomic<std::int64_t> allocations{0};
}  // namespace

// Replaces the global operator new. The default array form calls this one, so new[] is counted
// too. A request for 0 bytes asks malloc for 1, since malloc(0) may return null, which here would
// be thrown as bad_alloc.
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
    throw std::bad_alloc();
}
// Blocks come from malloc above, so both forms of delete have to hand them to free.
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }

namespace {

struct Text {
    std::u16string wide;
    std::string utf8;
};

// The same text in both forms. The iconv cases check that iconv agrees with
// the binding on it before they time anything.
Text MakeText(std::u16string wide) {
    // `wide` is moved from here, so the conversion below reads text.wide and not the parameter.
    Text text{std::move(wide), {}};
    corvane::WideToUtf8(text.wide, text.utf8);
    return text;
}

// Strings words together, a space after each, until their UTF-8 form has at least `utf8Bytes`
// bytes. The last word may overshoot that. The size is measured in UTF-8 although the result is
// UTF-16, and `words` must not be empty.
std::u16string Repeat(const std::vector<std::u16string>& words, std::size_t utf8Bytes) {
    std::u16string wide;
    std::string utf8;
    std::size_t total = 0;
    for (std::size_t i = 0; total < utf8Bytes; ++i) {
        // Mixes the order without a random source, so each run gets the same text. With ten words
        // the indices begin 0, 7, 4, 1, 8, 6. The i / 5 term matters: with fourteen words, i * 7
        // alone would only reach words 0 and 7.
        const std::u16string& word = words[(i * 7 + i / 5) % words.size()];
        corvane::WideToUtf8(word, utf8);
        wide += word;
        wide += u' ';
        total += utf8.size() + 1;
    }
    return wide;
}

constexpr std::size_t kBulkBytes = 1 << 20;

// Built on the first call and kept until exit, so the cases share one copy and the reference stays
// valid.
const Text& AsciiBulk() {
    static const Text text =
        MakeText(Repeat({u"video", u"Stream", u"1.1.0", u"--no-video-title-show", u"C:\\Media",
                         u"file.mkv", u"audio", u"subtitle", u"(2024)", u"track_01"},
                        kBulkBytes));
    return text;
}

// Characters of one to four UTF-8 bytes. The last word is a surrogate pair: two UTF-16 units, four
// bytes in UTF-8.
const Text& MixedBulk() {
    static const Text text = MakeText(
        Repeat({u"Straße", u"café", u"naïve", u"東京", u"映画館", u"音楽", u"ファイル", u"video",
                u"über", u"日本語の字幕", u"Ελληνικά", u"Größe", u"中文", u"\U0001F3AC"},
               kBulkBytes));
    return text;
}

// A short input, where the fixed cost of a call weighs more than the rate per byte.
const Text& AsciiPath() {
    static const Text text =
        MakeText(u"C:\\Users\\jane\\Videos\\Holidays 2024\\beach_day_final_cut.mkv");
    return text;
}

const Text& MixedPath() {
    static const Text text =
        MakeText(u"C:\\Users\\Jürgen\\Videos\\映画\\東京の夜 — Straße (2024) 字幕.mkv");
    return text;
}

// Allocations seen by the timed loop, averaged per iteration.
class AllocationCount {
public:
    explicit AllocationCount(benchmark::State& state) : state_(state), start_(allocations.load()) {}
    // Publishes the count when the scope around the loop closes. The right side is evaluated
    // before the left, so an allocation made by adding the counter's entry is not in the figure.
    // kAvgIterations has the library divide by the iterations.
    ~AllocationCount() {
        state_.counters["allocs/iter"] = benchmark::Counter(
            static_cast<double>(allocations.load() - start_), benchmark::Counter::kAvgIterations);
    }

private:
    benchmark::State& state_;
    std::int64_t start_;
};

void CorvaneToUtf8(benchmark::State& state, const Text& text) {
    std::string result;
    corvane::WideToUtf8(text.wide, result);  // the caller's string already has room
    {
        AllocationCount count(state);
        for (auto _ : state) {
            corvane::WideToUtf8(text.wide, result);
            benchmark::DoNotOptimize(result.data());
        }
    }
    // Input bytes, two per UTF-16 unit, not the bytes written. The iconv and memcpy cases of this
    // direction count the same way.
    state.SetBytesProcessed(state.iterations() * text.wide.size() * sizeof(char16_t));
}

void CorvaneToWide(benchmark::State& state, const Text& text) {
    std::u16string result;
    // Sizes `result` before the count starts, so that the loop measures reuse of the buffer and
    // not its first growth.
    corvane::Utf8ToWide(text.utf8, result);
    {
        AllocationCount count(state);
        for (auto _ : state) {
            corvane::Utf8ToWide(text.utf8, result);
            benchmark::DoNotOptimize(result.data());
        }
    }
    state.SetBytesProcessed(state.iterations() * text.utf8.size());
}

// One descriptor for the whole run, output into a buffer sized once, as a
// caller that cares about speed would use iconv. Both encodings are
// stateless, so no reset between calls is needed.
std::size_t Iconv(iconv_t descriptor, const void* in, std::size_t inBytes, void* out,
                  std::size_t outBytes) {
    // iconv moves these pointers and lowers the byte counts as it goes. They are local copies, so
    // each call starts again at the head of both buffers. The cast is there because its signature
    // takes a non-const input pointer.
    char* inPtr = const_cast<char*>(static_cast<const char*>(in));
    char* outPtr = static_cast<char*>(out);
    std::size_t outLeft = outBytes;
    // -1 stands for malformed input, input cut off inside a character, or a full output buffer.
    // Any of them would make the timing meaningless, so the run aborts.
    if (iconv(descriptor, &inPtr, &inBytes, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) {
        std::perror("iconv");
        std::abort();
    }
    return outBytes - outLeft;
}

iconv_t OpenIconv(const char* to, const char* from) {
    const iconv_t descriptor = iconv_open(to, from);
    // iconv_open reports failure as -1 cast to the descriptor type, so a test for null would miss
    // it.
    if (descriptor == reinterpret_cast<iconv_t>(-1)) {
        std::perror("iconv_open");
        std::abort();
    }
    return descriptor;
}

void IconvToUtf8(benchmark::State& state, const Text& text) {
    // Naming the byte order keeps iconv from writing or expecting a byte order mark, which would
    // break the comparison with `text`.
    static const iconv_t descriptor = OpenIconv("UTF-8", "UTF-16LE");
    // Three bytes per UTF-16 unit is the most UTF-8 can need: a single unit takes up to three, and
    // a surrogate pair takes four where six are reserved.
    std::string result(text.wide.size() * 3, '\0');
    const std::size_t inBytes = text.wide.size() * sizeof(char16_t);
    const std::size_t written =
        Iconv(descriptor, text.wide.data(), inBytes, result.data(), result.size());
    if (result.compare(0, written, text.utf8) != 0 || written != text.utf8.size()) {
        state.SkipWithError("iconv and WideToUtf8 disagree");
        return;
    }
    {
        AllocationCount count(state);
        for (auto _ : state) {
            benchmark::DoNotOptimize(
                Iconv(descriptor, text.wide.data(), inBytes, result.data(), result.size()));
        }
    }
    state.SetBytesProcessed(state.iterations() * inBytes);
}

void IconvToWide(benchmark::State& state, const Text& text) {
    static const iconv_t descriptor = OpenIconv("UTF-16LE", "UTF-8");
    // UTF-8 never gives more UTF-16 units than it has bytes: one ASCII byte makes one unit, four
    // bytes make a pair. `outBytes` is that room in bytes, as iconv counts it.
    std::u16string result(text.utf8.size(), u'\0');
    const std::size_t outBytes = result.size() * sizeof(char16_t);
    const std::size_t written =
        Iconv(descriptor, text.utf8.data(), text.utf8.size(), result.data(), outBytes);
    // `written` is in bytes, hence the factor, while compare counts units.
    if (written != text.wide.size() * sizeof(char16_t) ||
        result.compare(0, text.wide.size(), text.wide) != 0) {
        state.SkipWithError("iconv and Utf8ToWide disagree");
        return;
    }
    {
        AllocationCount count(state);
        for (auto _ : state) {
            benchmark::DoNotOptimize(
                Iconv(descriptor, text.utf8.data(), text.utf8.size(), result.data(), outBytes));
        }
    }
    state.SetBytesProcessed(state.iterations() * text.utf8.size());
}

void Memcpy(benchmark::State& state, const void* in, std::size_t bytes) {
    std::vector<char> out(bytes);
    for (auto _ : state) {
        std::memcpy(out.data(), in, bytes);
        benchmark::DoNotOptimize(out.data());
        // Makes the compiler treat the copied bytes as read, so that it cannot drop the memcpy.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

void MemcpyWide(benchmark::State& state, const Text& text) {
    Memcpy(state, text.wide.data(), text.wide.size() * sizeof(char16_t));
}

void MemcpyUtf8(benchmark::State& state, const Text& text) {
    Memcpy(state, text.utf8.data(), text.utf8.size());
}

// The initializer runs before main and registers the cases there, one for each pair of text and
// conversion, with names such as "ascii_1MiB/ToUtf8/corvane".
const bool registered = [] {
    using Case = void (*)(benchmark::State&, const Text&);
    struct Named {
        const char* name;
        const Text& (*text)();
    };
    // Holds functions rather than texts, so that registering builds none of them. A text is made
    // when a case that uses it first runs, before its timed loop.
    const Named texts[] = {
        {"ascii_1MiB", AsciiBulk},
        {"mixed_1MiB", MixedBulk},
        {"ascii_path", AsciiPath},
        {"mixed_path", MixedPath},
    };
    const std::pair<const char*, Case> cases[] = {
        {"ToUtf8/corvane", CorvaneToUtf8}, {"ToUtf8/iconv", IconvToUtf8},
        {"ToUtf8/memcpy", MemcpyWide},     {"ToWide/corvane", CorvaneToWide},
        {"ToWide/iconv", IconvToWide},     {"ToWide/memcpy", MemcpyUtf8},
    };
    for (const Named& named : texts) {
        for (const auto& [caseName, run] : cases) {
            const std::string name = std::string(named.name) + "/" + caseName;
            // The lambda copies both pointers, because it runs after the arrays and loop variables
            // here are gone.
            benchmark::RegisterBenchmark(
                name.c_str(),
                [run, text = named.text](benchmark::State& state) { run(state, text()); });
        }
    }
    return true;
}();

}  // namespace
