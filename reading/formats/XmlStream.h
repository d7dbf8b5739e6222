// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

struct XML_ParserStruct;

namespace reading {

// What an XmlStream reports. Names are local names; ns is the element's namespace URI (empty
// without one, or when the stream does not resolve namespaces). Attribute values come by local
// name.
class XmlHandler {
public:
    virtual ~XmlHandler() = default;
    virtual void Start(std::string_view ns, std::string_view name, const char** attributes) = 0;
    virtual void End(std::string_view ns, std::string_view name) = 0;
    virtual void Text(std::string_view text) = 0;
};

// An attribute's value by its local name, or nullptr.
const char* XmlAttribute(const char** attributes, std::string_view name);

// Untrusted XML read with expat, in pieces: no external entity or DTD is ever loaded, a document
// that declares entities is refused (so none can expand into millions), and elements may nest
// only so deep. Errors throw PeerFileError naming what and where.
class XmlStream {
public:
    // what: how the document is named in messages ("content.xml"). Without namespaces a name's
    // prefix is only dropped, which spares joining every name to its namespace's long URI.
    XmlStream(XmlHandler& handler, std::string what, bool namespaces = true);
    ~XmlStream();
    XmlStream(const XmlStream&) = delete;
    XmlStream& operator=(const XmlStream&) = delete;

    void Feed(std::string_view piece, bool last);

    // From a handler: ends the reading without an error; Feed then returns at once.
    void Stop();
    bool Stopped() const { return stopped_; }

    // From a handler: Feed returns once the handler has, with the rest of its piece kept, so
    // that what the handler made can be taken first (a row whose cells name a long shared
    // string). Resume goes on with that rest; Feed is not called while Paused.
    void Pause();
    bool Paused() const { return paused_; }
    void Resume();

    // A handler's own error: thrown from Feed once the parser has let go.
    void Fail(std::string message);

    std::size_t Line() const;

private:
    void parse(std::string_view piece, bool last);
    // After expat returned (its XML_Status) on `length` bytes: throws its error or the
    // handler's; false when it paused.
    bool parsed(int status, std::uint64_t length);
    static void start(void* self, const char* name, const char** attributes);
    static void end(void* self, const char* name);
    static void text(void* self, const char* text, int length);
    static void entity(void* self, const char*, int, const char*, int, const char*, const char*,
                       const char*, const char*);
    static void skipped(void* self, const char* name, int isParameter);
    template <typename Call> void guarded(Call call);

    XML_ParserStruct* parser_;
    XmlHandler& handler_;
    std::string what_;
    std::size_t depth_ = 0;
    bool stopped_ = false;
    bool paused_ = false;
    std::string rest_;         // of a piece longer than expat takes at once, while paused
    bool restLast_ = false;    // that piece was the last
    std::uint64_t length_ = 0; // of the part handed to expat while paused
    std::string failure_;
    std::exception_ptr thrown_; // by a handler, kept until expat has returned
    // Pieces kept back while a token longer than a piece is read, until there are `want_` bytes.
    std::string gathered_;
    std::size_t want_ = 0;
    std::uint64_t fed_ = 0; // bytes given to expat
};

} // namespace reading
