// Parse speed and memory of qm::Json against cJSON, nlohmann-json, RapidJSON
// (DOM) and simdjson (DOM) on generated scene documents of 10 KB, 100 KB and
// 1 MB. Depends on those libraries (here only), Google Benchmark and the
// allocation counter. Every reader parses the same bytes, prepared outside the
// timed loop; it must never compare a reader that failed to parse.
#include <benchmark/benchmark.h>
#include <cjson/cJSON.h>
#include <rapidjson/document.h>
#include <simdjson.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "AllocCounter.h"
#include "SceneDocument.h"
#include "engine/core/Log.h"
#include "engine/json/Json.h"

namespace {

const std::string& document(size_t bytes) {
    static std::map<size_t, std::string> cache;
    auto it = cache.find(bytes);
    if (it == cache.end()) it = cache.emplace(bytes, benchjson::makeSceneDocument(bytes)).first;
    return it->second;
}

// Each reader: construct once per benchmark, parse() = one whole document parsed
// and released, returning a value that depends on the parse (0 = failure).
struct QmReader {
    explicit QmReader(const std::string& t) : text(t) {}
    size_t parse() {
        qm::Json* root = qm::Json_create(text.c_str());
        size_t n = static_cast<size_t>(qm::Json_getSize(root));
        qm::Json_dispose(root);
        return n;
    }
    const std::string& text;
};

struct CJsonReader {
    explicit CJsonReader(const std::string& t) : text(t) {}
    size_t parse() {
        cJSON* root = cJSON_Parse(text.c_str());
        size_t n = root ? static_cast<size_t>(cJSON_GetArraySize(root)) : 0;
        cJSON_Delete(root);
        return n;
    }
    const std::string& text;
};

struct NlohmannReader {
    explicit NlohmannReader(const std::string& t) : text(t) {}
    size_t parse() {
        auto root = nlohmann::json::parse(text, nullptr, false);
        return root.is_discarded() ? 0 : root.size();
    }
    const std::string& text;
};

struct RapidReader {
    explicit RapidReader(const std::string& t) : text(t) {}
    size_t parse() {
        rapidjson::Document doc;
        doc.Parse(text.c_str(), text.size());
        return doc.HasParseError() || !doc.IsObject() ? 0 : doc.MemberCount();
    }
    const std::string& text;
};

// simdjson's intended use keeps one parser (and its buffers) across documents.
struct SimdReader {
    explicit SimdReader(const std::string& t) : padded(t) {}
    size_t parse() {
        simdjson::dom::element root;
        if (parser.parse(padded).get(root) != simdjson::SUCCESS) return 0;
        simdjson::dom::object obj;
        if (root.get_object().get(obj) != simdjson::SUCCESS) return 0;
        return obj.size();
    }
    simdjson::padded_string padded;
    simdjson::dom::parser parser;
};

template <class Reader>
void BM_Parse(benchmark::State& state) {
    const std::string& text = document(static_cast<size_t>(state.range(0)));
    Reader reader(text);
    benchjson::AllocStats first, steady;
    {
        benchjson::AllocScope scope;
        if (reader.parse() == 0) {
            state.SkipWithError("parse failed");
            return;
        }
        first = scope.stats();
    }
    {
        benchjson::AllocScope scope;
        reader.parse();
        steady = scope.stats();
    }
    for (auto _ : state) benchmark::DoNotOptimize(reader.parse());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
    state.counters["doc_bytes"] = static_cast<double>(text.size());
    if (!benchjson::AllocScope::available()) return;
    state.counters["allocs_per_doc"] = static_cast<double>(steady.allocations);
    state.counters["first_parse_allocs"] = static_cast<double>(first.allocations);
    state.counters["peak_per_input_byte"] = static_cast<double>(first.peakBytes) / static_cast<double>(text.size());
}

#define PETCARE_JSON_BENCH(Reader) \
    BENCHMARK_TEMPLATE(BM_Parse, Reader)->Arg(10 << 10)->Arg(100 << 10)->Arg(1 << 20)->Unit(benchmark::kMicrosecond)

PETCARE_JSON_BENCH(QmReader);
PETCARE_JSON_BENCH(CJsonReader);
PETCARE_JSON_BENCH(NlohmannReader);
PETCARE_JSON_BENCH(RapidReader);
PETCARE_JSON_BENCH(SimdReader);

}  // namespace
