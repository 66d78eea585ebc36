/*
 * Reads an XML error message file in chunks, feeds them to expat and hands each finished Error
 * element to the caller's MessageSink. ParseXMLFile works like a pull interface: true means the
 * sink asked for a pause and the next call resumes there, false means the end was reached or an
 * earlier call ended the parse, and a broken file throws. The C handlers forward expat's callbacks
 * to the member handlers, which move m_state between root, Messages, Package and Error.
 * m_isStopped marks an aborted parse, while m_parsingStatus decides between resuming and feeding
 * m_buffer.
 */
#include "RUR/ParserContext.h"

#include <cstring>
#include <stdexcept>

#include "RUR/RURException.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"
#include "Support/NumberConverter.h"
#include "Support/Vireo.h"

using Vireo::Support::vireo_wstring;

namespace
{
    const char* const g_messagesTag = "Messages";
    // OnMissingAttribute compares this pointer by address, so callers must pass the constant
    // itself and not an equal string.
    const char* const g_packageTag = "Package";
    const char* const g_errorTag = "Error";
    const char* const CALLBACK_NS = "<NAMESPACE SCOPE>";
    const char* const CALLBACK_CLASS = "<GLOBAL NAMESPACE RURXmlMessageReader>";

    // The handlers call this outside their try block because the catch branch needs the context to
    // log and to stop the parser.
    Vireo::RUR::ParserContext& ToContext(void* in_userData)
    {
        VIREO_ABORT_ASSERT(in_userData);
        return *static_cast<Vireo::RUR::ParserContext*>(in_userData);
    }

    // No exception may cross into expat: log it and stop the parser, so the
    // running parse fails like malformed XML.
    void OnCallbackException(Vireo::RUR::ParserContext& in_context, const char* in_function)
    {
        // Building or writing the log text can itself throw. Swallowing that keeps the exception
        // out of expat and lets StopParser below run in either case.
        try
        {
            const std::string message =
                Vireo::Support::ErrorException::GetCurrentExceptionMessage().GetAsUTF8();
            ERROR_LOG(Vireo::Support::ILogger::GetGlobalLogger(), CALLBACK_NS, CALLBACK_CLASS,
                      in_function, "Exception occured at line %lld of file '%s': %s",
                      in_context.GetLogLine(), in_context.GetFileNameForLog().c_str(),
                      message.c_str());
        }
        catch (...)
        {
        }
        in_context.StopParser();
    }
}

extern "C" {
static void StartElementHandler(void* in_userData, const XML_Char* in_name,
                                const XML_Char** in_attributes)
{
    Vireo::RUR::ParserContext& context = ToContext(in_userData);
    try
    {
        // The map is only a view of expat's attribute array, which is valid during this callback,
        // so neither it nor a pointer from Find may be kept afterwards.
        Vireo::RUR::ParserContext::ExpatMap attributes(in_attributes);
        context.StartElementHandler(in_name, attributes);
    }
    catch (...)
    {
        OnCallbackException(context, "StartElementHandler");
    }
}

static void EndElementHandler(void* in_userData, const XML_Char* in_name)
{
    Vireo::RUR::ParserContext& context = ToContext(in_userData);
    try
    {
        context.EndElementHandler(in_name);
    }
    catch (...)
    {
        OnCallbackException(context, "EndElementHandler");
    }
}

static void CharacterDataHandler(void* in_userData, const XML_Char* in_chars, int in_length)
{
    Vireo::RUR::ParserContext& context = ToContext(in_userData);
    try
    {
        VIREO_ASSERT(in_chars);
        context.CharacterData(in_chars, in_length);
    }
    catch (...)
    {
        OnCallbackException(context, "CharacterDataHandler");
    }
}
}

namespace Vireo
{
namespace RUR
{
    ParserContext::MessageSink::~MessageSink()
    {
    }

    ParserContext::ExpatMap::ExpatMap(const XML_Char** in_map) : m_map(in_map)
    {
        VIREO_ASSERT(in_map);
    }

    // Expat passes attributes as name, value, name, value and a closing null. For {"ID", "7",
    // "Key", "K1", null}, Find("Key") skips the first pair and returns "K1". A missing name gives
    // null, while an attribute written as "" gives an empty string, so callers can tell the two
    // apart.
    const char* ParserContext::ExpatMap::Find(const char* in_name) const
    {
        for (const XML_Char** entry = m_map; nullptr != entry[0]; entry += 2)
        {
            if (0 == std::strcmp(entry[0], in_name))
            {
                return entry[1];
            }
        }
        return nullptr;
    }

    // Lends the sink to the context for one ParseXMLFile call. The assertion rejects a nested
    // call, for example one made from within the sink's Add, and the destructor clears the pointer
    // on normal return and on throw alike, so each call may bring a different sink.
    ParserContext::AutoSetter::AutoSetter(ParserContext& in_context, MessageSink& in_sink) :
        m_context(in_context)
    {
        VIREO_ASSERT(!m_context.m_sink);
        m_context.m_sink = &in_sink;
    }

    ParserContext::AutoSetter::~AutoSetter()
    {
        VIREO_ABORT_ASSERT(m_context.m_sink);
        m_context.m_sink = nullptr;
    }

    // in_componentNames is kept as a plain pointer and read at each Error end tag, so the map must
    // outlive this object. It may be null.
    ParserContext::ParserContext(Support::AutoPtr<Support::IFile> in_file,
                                 const std::map<int, vireo_wstring>* in_componentNames,
                                 bool in_addComponentPrefix) :
        m_file(in_file),
        m_bufferFilled(0),
        m_sink(nullptr),
        m_state(STATE_BEFORE_ROOT),
        m_packageId(0),
        m_nativeErrorCode(0),
        m_params(0),
        m_componentNames(in_componentNames),
        m_parser(nullptr),
        m_addComponentPrefix(in_addComponentPrefix),
        m_parsingStatus(STATUS_RUNNING),
        m_isFileDone(false),
        m_isStopped(false),
        m_hasPackage(false)
    {
        m_parser = XML_ParserCreate(nullptr);
        if (nullptr == m_parser)
        {
            throw RURException(
                true, vireo_wstring("Cannot create XML parser (XML_ParserCreate() returned NULL)."),
                -1, -1, -1);
        }
        // A constructor that throws never gets its destructor run, so the parser has to be freed
        // by hand in the catch block below.
        try
        {
            // ToContext casts this pointer back from void*, so it must be exactly a
            // ParserContext*, and the object must stay at this address as long as the parser is in
            // use.
            XML_SetUserData(m_parser, this);
            // The leading :: selects the C functions above; without it the lookup would find the
            // members of the same name, which do not fit expat's callback type.
            XML_SetElementHandler(m_parser, ::StartElementHandler, ::EndElementHandler);
            XML_SetCharacterDataHandler(m_parser, ::CharacterDataHandler);
            VIREO_ASSERT(!m_file.IsNull());
            m_fileName = m_file->GetName();
            m_file->SetErrorMode(Support::IFile::ERRORMODE_EXCEPTIONS);
            FillBuffer();
            // An empty file is refused here, so a context that was built successfully holds at
            // least one byte for the first ParseXMLFile call.
            if ((0 == m_bufferFilled) && m_isFileDone)
            {
                ERROR_LOG(Support::ILogger::GetGlobalLogger(), "Vireo::RUR", "ParserContext",
                          "ParserContext", "Error message file '%s' was empty.",
                          GetFileNameForLog().c_str());
                throw std::runtime_error("Error message file was empty.");
            }
        }
        catch (...)
        {
            XML_ParserFree(m_parser);
            throw;
        }
    }

    ParserContext::~ParserContext()
    {
        // The sink is set only while ParseXMLFile runs, so this catches a context being destroyed
        // from inside its own parse.
        VIREO_ABORT_ASSERT(!m_sink);
        if ((STATUS_SUSPENDED == m_parsingStatus) && !m_isStopped)
        {
            StopParser();
        }
        XML_ParserFree(m_parser);
    }

    long long ParserContext::GetLogLine() const
    {
        // STATE_STOPPED is set by ParseXMLFile and RunLoop, not by StopParser, so a callback that
        // has just stopped the parser still gets a real line number.
        return (STATE_STOPPED == m_state)
                   ? -1
                   : static_cast<long long>(XML_GetCurrentLineNumber(m_parser));
    }

    std::string ParserContext::GetFileNameForLog() const
    {
        return m_fileName.GetAsUTF8();
    }

    void ParserContext::CloseFile()
    {
        if (!m_file.IsNull())
        {
            m_file->Close();
        }
    }

    // Aborts the parse for good. Expat makes the running XML_Parse or XML_ResumeParser return
    // XML_STATUS_ERROR, and RunLoop turns that into an exception. Repeated calls do nothing, which
    // matters when a handler stops the parser and an exception follows.
    void ParserContext::StopParser()
    {
        if (m_isStopped)
        {
            return;
        }
        const XML_Status result = XML_StopParser(m_parser, XML_FALSE);
        if (XML_STATUS_OK != result)
        {
            TRACE_LOG(Support::ILogger::GetGlobalLogger(), "Vireo::RUR", "ParserContext",
                      "StopParser", "Unexpected result from XML_StopParser: %d",
                      static_cast<int>(result));
        }
        // FillBuffer may already have closed the file at its end, so this can be a second Close.
        // Exceptions are dropped because callers include the destructor and the catch path of the
        // expat callbacks.
        try
        {
            CloseFile();
        }
        catch (...)
        {
        }
        m_isStopped = true;
    }

    // The resumable variant: expat keeps its position, the running parse call returns
    // XML_STATUS_SUSPENDED, and RunLoop reports true to the caller.
    void ParserContext::SuspendParser()
    {
        const XML_Status result = XML_StopParser(m_parser, XML_TRUE);
        VIREO_ASSERT_MSG(XML_STATUS_OK == result, "XML_StopParser(%p, 1) failed: %d",
                         static_cast<void*>(m_parser), static_cast<int>(result));
    }

    // Loads the next chunk and tries to learn at once whether it is the last, because XML_Parse
    // needs that flag together with the data. Must not be called again after the end was seen.
    void ParserContext::FillBuffer()
    {
        VIREO_ASSERT(!m_isFileDone);
        const vireo_int64 ret = m_file->Read(m_buffer, BUFFER_SIZE);
        VIREO_ASSERT(ret >= 0);
        VIREO_ASSERT(ret <= static_cast<vireo_int64>(sizeof(m_buffer)));
        if (0 == ret)
        {
            m_bufferFilled = 0;
            m_isFileDone = true;
            CloseFile();
            return;
        }
        m_bufferFilled = static_cast<int>(ret);
        // A short read alone does not prove the end of the file. If the buffer held 100 bytes and
        // the first read gave 60, a second read of 0 marks those 60 as the final chunk; a second
        // read of 25 makes 85 and leaves the end open for the next call. A first read of 100 skips
        // this check, so an end right there shows up as 0 bytes next time.
        if (m_bufferFilled < BUFFER_SIZE)
        {
            const vireo_int64 rest = BUFFER_SIZE - m_bufferFilled;
            const vireo_int64 secondReadRet = m_file->Read(m_buffer + m_bufferFilled, rest);
            VIREO_ASSERT(secondReadRet >= 0);
            VIREO_ASSERT(secondReadRet <= rest);
            if (0 == secondReadRet)
            {
                m_isFileDone = true;
                CloseFile();
            }
            else
            {
                m_bufferFilled += static_cast<int>(secondReadRet);
            }
        }
    }

    bool ParserContext::ParseXMLFile(MessageSink& in_sink)
    {
        AutoSetter setter(*this, in_sink);
        if (STATE_STOPPED == m_state)
        {
            return false;
        }
        if (0 == m_bufferFilled)
        {
            m_state = STATE_STOPPED;
            throw std::runtime_error("unexpected EOF while parsing error message file.");
        }
        XML_Status status;
        // After a pause expat still holds the unparsed rest of the chunk. Feeding m_buffer again
        // would deliver its messages twice, so the parse is resumed instead.
        if (STATUS_SUSPENDED == m_parsingStatus)
        {
            status = XML_ResumeParser(m_parser);
        }
        else
        {
            VIREO_ASSERT_MSG(STATUS_RUNNING == m_parsingStatus, "Invalid enum value %lld",
                             static_cast<long long>(m_parsingStatus));
            status = XML_Parse(m_parser, reinterpret_cast<const char*>(m_buffer), m_bufferFilled,
                               m_isFileDone ? XML_TRUE : XML_FALSE);
        }
        return RunLoop(status);
    }

    // Keeps feeding chunks until the document ends, the sink asks for a pause or expat fails.
    // in_status is the result of the parse or resume call the caller has just made.
    bool ParserContext::RunLoop(XML_Status in_status)
    {
        XML_Status status = in_status;
        while (XML_STATUS_OK == status)
        {
            m_isStopped = false;
            // A resumed parse that went on to the end is no longer suspended.
            m_parsingStatus = STATUS_RUNNING;
            // The end flag is set before the last chunk is parsed, so success here means expat has
            // accepted the complete document. Returning now also keeps FillBuffer from being
            // called past the end.
            if (m_isFileDone)
            {
                if (!m_hasPackage)
                {
                    m_state = STATE_STOPPED;
                    throw std::runtime_error("Error message file contained no package tag.");
                }
                m_state = STATE_STOPPED;
                return false;
            }
            FillBuffer();
            m_parsingStatus = STATUS_RUNNING;
            if (STATE_STOPPED == m_state)
            {
                return false;
            }
            if (0 == m_bufferFilled)
            {
                // The last chunk filled the whole buffer, so expat has every
                // byte but was never told the document ended: finish it over
                // no bytes, then take the end-of-file path above.
                status = XML_Parse(m_parser, reinterpret_cast<const char*>(m_buffer), 0, XML_TRUE);
                continue;
            }
            status = XML_Parse(m_parser, reinterpret_cast<const char*>(m_buffer), m_bufferFilled,
                               m_isFileDone ? XML_TRUE : XML_FALSE);
        }
        if (XML_STATUS_SUSPENDED == status)
        {
            m_parsingStatus = STATUS_SUSPENDED;
            m_isStopped = false;
            return true;
        }
        if (XML_STATUS_ERROR == status)
        {
            // Set before logging and throwing, so that a later ParseXMLFile call returns false
            // instead of touching the failed parser. Parses aborted through StopParser arrive here
            // too.
            m_state = STATE_STOPPED;
            const XML_Error code = XML_GetErrorCode(m_parser);
            ERROR_LOG(Support::ILogger::GetGlobalLogger(), "Vireo::RUR", "RURXmlMessageReader",
                      "ParseXMLFile", "Parsing error occurred at line %llu of file \"%s\": (%d) %s",
                      static_cast<unsigned long long>(XML_GetCurrentLineNumber(m_parser)),
                      GetFileNameForLog().c_str(), static_cast<int>(code),
                      XML_ErrorString(code));
            throw std::runtime_error("XML_Parse() failed while parsing error message file.");
        }
        VIREO_ASSERT_MSG(false, "Invalid enum value %lld", static_cast<long long>(status));
        return false;
    }

    void ParserContext::FailOnState() const
    {
        // Checked first so that a callback arriving after the end gets its own message rather than
        // the one for an invalid enum value.
        VIREO_ASSERT_MSG(STATE_STOPPED != m_state, "%s", "Shouldn't be stopped at this point.");
        VIREO_ASSERT_MSG(false, "Invalid enum value %lld", static_cast<long long>(m_state));
    }

    void ParserContext::StartElementHandler(const char* in_name, const ExpatMap& in_attributes)
    {
        VIREO_ASSERT(in_name);
        if (m_isStopped)
        {
            return;
        }
        switch (m_state)
        {
        // Another root element is passed over without a state change, so its end tag arrives in
        // this same state and EndElementHandler throws.
        case STATE_BEFORE_ROOT:
            if (0 == std::strcmp(in_name, g_messagesTag))
            {
                m_state = STATE_MESSAGES;
            }
            break;
        case STATE_MESSAGES:
            if (0 == std::strcmp(in_name, g_packageTag))
            {
                ProcessPackage(in_attributes);
            }
            break;
        case STATE_PACKAGE:
            if (0 == std::strcmp(in_name, g_errorTag))
            {
                ProcessError(in_attributes);
            }
            break;
        // An Error may hold only text; a child element aborts the whole file, not just this
        // message.
        case STATE_ERROR:
            ERROR_LOG(Support::ILogger::GetGlobalLogger(), "Vireo::RUR", "ParserContext",
                      "StartElementHandler",
                      "Unexpected nested element '%s' found under '%s' element in file '%s' "
                      "line %llu",
                      in_name, g_errorTag, GetFileNameForLog().c_str(),
                      static_cast<unsigned long long>(XML_GetCurrentLineNumber(m_parser)));
            StopParser();
            break;
        default:
            FailOnState();
        }
    }

    void ParserContext::OnMissingAttribute(const char* in_element, const char* in_attribute)
    {
        ERROR_LOG(Support::ILogger::GetGlobalLogger(), "Vireo::RUR", "ParserContext",
                  (in_element == g_packageTag) ? "ProcessPackage" : "ProcessError",
                  "'%s' element with no '%s' attribute found in file '%s' line %llu", in_element,
                  in_attribute, GetFileNameForLog().c_str(),
                  static_cast<unsigned long long>(XML_GetCurrentLineNumber(m_parser)));
        StopParser();
    }

    void ParserContext::ProcessPackage(const ExpatMap& in_attributes)
    {
        // The state changes before the attributes are checked. If one is missing,
        // OnMissingAttribute stops the parser and the plain return is enough, since RunLoop raises
        // the failure once expat returns.
        m_state = STATE_PACKAGE;
        m_hasPackage = true;
        const char* defaultComponent = in_attributes.Find("DefaultComponent");
        if (nullptr == defaultComponent)
        {
            OnMissingAttribute(g_packageTag, "DefaultComponent");
            return;
        }
        m_packageDefaultComponent = vireo_wstring::CreateFromUTF8(defaultComponent);
        const char* id = in_attributes.Find("ID");
        if (nullptr == id)
        {
            OnMissingAttribute(g_packageTag, "ID");
            return;
        }
        m_packageId = Support::NumberConverter::ConvertStringToInt32(id, true);
    }

    void ParserContext::ProcessError(const ExpatMap& in_attributes)
    {
        m_state = STATE_ERROR;
        // The Error fields are members reused for each element, so text left from the previous
        // message has to go before new character data arrives.
        m_messageBuffer.clear();
        const char* key = in_attributes.Find("Key");
        if (nullptr == key)
        {
            OnMissingAttribute(g_errorTag, "Key");
            return;
        }
        m_key = vireo_wstring::CreateFromUTF8(key);
        const char* code = in_attributes.Find("NativeErrorCode");
        if (nullptr == code)
        {
            OnMissingAttribute(g_errorTag, "NativeErrorCode");
            return;
        }
        m_nativeErrorCode = Support::NumberConverter::ConvertStringToInt32(code, true);
        const char* component = in_attributes.Find("Component");
        // Resetting a missing Component keeps the previous Error's value from leaking in and lets
        // the end handler fall back to the package default.
        m_component = (nullptr == component) ? vireo_wstring()
                                             : vireo_wstring::CreateFromUTF8(component);
        const char* params = in_attributes.Find("Params");
        m_params = (nullptr == params) ? 0
                                       : Support::NumberConverter::ConvertStringToUInt16(params, true);
    }

    void ParserContext::CharacterData(const char* in_chars, int in_length)
    {
        if (m_isStopped)
        {
            return;
        }
        switch (m_state)
        {
        case STATE_BEFORE_ROOT:
        case STATE_MESSAGES:
        case STATE_PACKAGE:
            break;
        case STATE_ERROR:
            // Expat may deliver one element's text in several calls and does not null-terminate
            // it, so the bytes are collected by length and decoded together at the end tag.
            m_messageBuffer.insert(m_messageBuffer.end(),
                                   reinterpret_cast<const unsigned char*>(in_chars),
                                   reinterpret_cast<const unsigned char*>(in_chars) + in_length);
            break;
        default:
            FailOnState();
        }
    }

    void ParserContext::EndElementHandler(const char* in_name)
    {
        VIREO_ASSERT(in_name);
        // expat may still report the end of an element that was stopped in
        // its start handler; its attributes were incomplete, so drop it.
        if (m_isStopped)
        {
            return;
        }
        switch (m_state)
        {
        case STATE_BEFORE_ROOT:
        {
            const XML_Error code = XML_GetErrorCode(m_parser);
            ERROR_LOG(Support::ILogger::GetGlobalLogger(), "Vireo::RUR", "RURXmlMessageReader",
                      "EndElementHandler",
                      "Unexpected end tag '%s' occurred on line %llu of file \"%s\": (%d) %s",
                      in_name, static_cast<unsigned long long>(XML_GetCurrentLineNumber(m_parser)),
                      GetFileNameForLog().c_str(), static_cast<int>(code),
                      XML_ErrorString(code));
            throw std::runtime_error("Unexpected end tag.");
        }
        case STATE_MESSAGES:
            VIREO_ASSERT(0 == std::strcmp(g_messagesTag, in_name));
            m_state = STATE_BEFORE_ROOT;
            break;
        case STATE_PACKAGE:
            VIREO_ASSERT(0 == std::strcmp(g_packageTag, in_name));
            m_state = STATE_MESSAGES;
            break;
        case STATE_ERROR:
        {
            VIREO_ASSERT(0 == std::strcmp(g_errorTag, in_name));
            vireo_wstring text;
            // Prefix choice: the name mapped to the package ID wins, then the Error's Component,
            // then the package's DefaultComponent. With ID 5 mapped to "Net", code 42 and the text
            // "Link down", the result is "[Net] (42) Link down"; without the prefix it is "(42)
            // Link down".
            if (m_addComponentPrefix)
            {
                const vireo_wstring* name = nullptr;
                if (nullptr != m_componentNames)
                {
                    auto found = m_componentNames->find(m_packageId);
                    if (m_componentNames->end() != found)
                    {
                        name = &found->second;
                    }
                }
                if (nullptr == name)
                {
                    name = m_component.IsNull() ? &m_packageDefaultComponent : &m_component;
                }
                VIREO_ASSERT_MSG(!name->IsNull(), "%s", "!m_packageDefaultComponent.IsNull()");
                text = vireo_wstring("[") + *name + vireo_wstring("] ");
            }
            text += vireo_wstring("(") +
                    Support::NumberConverter::ConvertInt32ToWString(m_nativeErrorCode) +
                    vireo_wstring(") ");
            // An empty message is still delivered, with the prefix and code as its whole text.
            if (m_messageBuffer.empty())
            {
                DEBUG_LOG(Support::ILogger::GetGlobalLogger(), "Vireo::RUR", "RURXmlMessageReader",
                          "EndElementHandler", "Message for messagekey '%s' in file '%s' is empty.",
                          m_key.GetAsUTF8().c_str(), GetFileNameForLog().c_str());
            }
            else
            {
                vireo_wstring content;
                content.SetFromUTF8(m_messageBuffer.data(),
                                    static_cast<vireo_int32>(m_messageBuffer.size()));
                text += content;
            }
            VIREO_ASSERT(m_sink);
            // The element is finished before the sink sees it, so a parse resumed after a pause
            // continues inside the Package with the next element.
            m_state = STATE_PACKAGE;
            if (m_sink->Add(m_packageId, m_key, std::move(text), m_nativeErrorCode))
            {
                SuspendParser();
            }
            break;
        }
        default:
            FailOnState();
        }
    }
}
}
