// SPDX-License-Identifier: MIT
#include "XmlStream.h"

#include "LibraryReasons.h"
#include "PeerFileError.h"
#include "ReadControl.h"

#include <climits>
#include <exception>
#include <expat.h>
#include <utility>

namespace reading {
namespace {

constexpr std::size_t kDeepest = 256;
// A token left unfinished at a piece's end longer than this is read with larger pieces.
constexpr std::size_t kLongToken = 64 * 1024;
constexpr char kSeparator = '\x1f'; // between a namespace URI and a local name

// One pass over the name: names are short, and expat calls this for every element and attribute.
std::pair<std::string_view, std::string_view> split(const char* qualified)
{
    const char* separator = nullptr; // between a namespace URI and a local name
    const char* local = qualified;   // after the separator, or after a prefix not resolved
    const char* end = qualified;
    for (; *end != '\0'; ++end) {
        if (separator == nullptr && (*end == kSeparator || *end == ':')) {
            local = end + 1;
            if (*end == kSeparator) {
                separator = end;
            }
        }
    }
    const std::string_view name(local, static_cast<std::size_t>(end - local));
    if (separator == nullptr) {
        return {{}, name};
    }
    return {std::string_view(qualified, static_cast<std::size_t>(separator - qualified)), name};
}

} // namespace

const char* XmlAttribute(const char** attributes, std::string_view name)
{
    for (std::size_t i = 0; attributes[i] != nullptr; i += 2) {
        if (split(attributes[i]).second == name) {
            return attributes[i + 1];
        }
    }
    return nullptr;
}

XmlStream::XmlStream(XmlHandler& handler, std::string what, bool namespaces)
    : parser_(namespaces ? XML_ParserCreateNS(nullptr, kSeparator) : XML_ParserCreate(nullptr)),
      handler_(handler), what_(std::move(what))
{
    if (parser_ == nullptr) {
        throw std::bad_alloc();
    }
    XML_SetUserData(parser_, this);
    XML_SetElementHandler(parser_, &XmlStream::start, &XmlStream::end);
    XML_SetCharacterDataHandler(parser_, &XmlStream::text);
    XML_SetEntityDeclHandler(parser_, &XmlStream::entity);
    XML_SetSkippedEntityHandler(parser_, &XmlStream::skipped);
    XML_SetParamEntityParsing(parser_, XML_PARAM_ENTITY_PARSING_NEVER);
}

XmlStream::~XmlStream()
{
    XML_ParserFree(parser_);
}

void XmlStream::Feed(std::string_view piece, bool last)
{
    // expat before 2.6 scans a token it has not finished again from its start with each piece:
    // one 32 MB attribute fed in pieces of 64 KB is scanned 500 times. Once a token outgrows a
    // piece, pieces are gathered until they hold twice what expat keeps, so that the pieces
    // grow with the token and each byte is scanned a few times at most.
    if (gathered_.empty() && (piece.size() >= want_ || last)) {
        parse(piece, last);
        return;
    }
    gathered_.append(piece);
    if (gathered_.size() < want_ && !last) {
        return;
    }
    std::string whole;
    whole.swap(gathered_);
    parse(whole, last);
}

void XmlStream::parse(std::string_view piece, bool last)
{
    while (!stopped_) {
        CheckCancelled();
        const int length =
            piece.size() > INT_MAX / 2 ? INT_MAX / 2 : static_cast<int>(piece.size());
        const bool final = last && static_cast<std::size_t>(length) == piece.size();
        const XML_Status status = XML_Parse(parser_, piece.data(), length, final ? 1 : 0);
        piece.remove_prefix(static_cast<std::size_t>(length));
        if (!parsed(status, static_cast<std::uint64_t>(length))) {
            rest_.assign(piece); // expat keeps what it was given; only what it was not is kept
            restLast_ = last;
            return;
        }
        if (piece.empty()) {
            return;
        }
    }
}

bool XmlStream::parsed(int status, std::uint64_t length)
{
    if (thrown_) {
        std::rethrow_exception(std::exchange(thrown_, nullptr));
    }
    if (!failure_.empty()) {
        throw PeerFileError(what_ + ", строка " + std::to_string(Line()) + ": " + failure_);
    }
    if (status == XML_STATUS_ERROR) {
        if (stopped_) {
            return true;
        }
        throw PeerFileError(what_ + ", строка " + std::to_string(Line()) +
                            ": не XML: " + XmlReason(XML_GetErrorCode(parser_)));
    }
    if (status == XML_STATUS_SUSPENDED) {
        length_ = length;
        return false;
    }
    fed_ += length;
    const XML_Index at = XML_GetCurrentByteIndex(parser_);
    const std::uint64_t kept = at >= 0 ? fed_ - static_cast<std::uint64_t>(at) : 0;
    want_ = kept > kLongToken ? static_cast<std::size_t>(2 * kept) : 0;
    return true;
}

void XmlStream::Pause()
{
    paused_ = true;
    XML_StopParser(parser_, XML_TRUE);
}

void XmlStream::Resume()
{
    paused_ = false;
    if (!parsed(XML_ResumeParser(parser_), length_)) {
        return;
    }
    std::string rest;
    rest.swap(rest_);
    if (!rest.empty() && !stopped_) {
        parse(rest, restLast_);
    }
}

void XmlStream::Stop()
{
    stopped_ = true;
    XML_StopParser(parser_, XML_FALSE);
}

void XmlStream::Fail(std::string message)
{
    if (failure_.empty()) {
        failure_ = std::move(message);
    }
    stopped_ = true;
    XML_StopParser(parser_, XML_FALSE);
}

std::size_t XmlStream::Line() const
{
    return static_cast<std::size_t>(XML_GetCurrentLineNumber(parser_));
}

template <typename Call> void XmlStream::guarded(Call call)
{
    // expat is C: an exception must not unwind through its frames. It waits here until the
    // parser has returned, and Feed throws it then.
    try {
        call();
    } catch (...) {
        thrown_ = std::current_exception();
        stopped_ = true;
        XML_StopParser(parser_, XML_FALSE);
    }
}

void XmlStream::start(void* self, const char* name, const char** attributes)
{
    auto& stream = *static_cast<XmlStream*>(self);
    if (++stream.depth_ > kDeepest) {
        stream.Fail("элементы вложены глубже " + std::to_string(kDeepest) + " уровней");
        return;
    }
    // Not a structured binding: clang before 16 cannot capture one.
    const std::pair<std::string_view, std::string_view> names = split(name);
    // An element is where a document read whole (a vocabulary) can be stopped.
    stream.guarded([&] {
        CheckCancelled();
        stream.handler_.Start(names.first, names.second, attributes);
    });
}

void XmlStream::end(void* self, const char* name)
{
    auto& stream = *static_cast<XmlStream*>(self);
    --stream.depth_;
    const std::pair<std::string_view, std::string_view> names = split(name);
    stream.guarded([&] { stream.handler_.End(names.first, names.second); });
}

void XmlStream::text(void* self, const char* text, int length)
{
    auto& stream = *static_cast<XmlStream*>(self);
    stream.guarded(
        [&] { stream.handler_.Text(std::string_view(text, static_cast<std::size_t>(length))); });
}

void XmlStream::entity(void* self, const char*, int, const char*, int, const char*, const char*,
                       const char*, const char*)
{
    static_cast<XmlStream*>(self)->Fail("документ объявляет свои сущности (<!ENTITY>): "
                                        "такой XML не читается");
}

void XmlStream::skipped(void* self, const char* name, int)
{
    static_cast<XmlStream*>(self)->Fail(std::string("ссылка на необъявленную сущность &") + name +
                                        ";");
}

} // namespace reading
