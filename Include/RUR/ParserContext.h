#ifndef VIREO_RUR_PARSERCONTEXT_H
#define VIREO_RUR_PARSERCONTEXT_H

#include <expat.h>

#include <map>
#include <vector>

#include "Support/AutoPtr.h"
#include "Support/IFile.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace RUR
{
    // Incremental parse of one XML message file: reads 8192-byte chunks, hands
    // each finished message to a sink and suspends when the sink has what it
    // wants, so a later lookup resumes where this one stopped.
    class ParserContext
    {
    public:
        class MessageSink
        {
        public:
            virtual ~MessageSink();
            // True when the wanted message has just been seen: the parse
            // suspends.
            virtual bool Add(int in_componentId, const Support::vireo_wstring& in_key,
                             Support::vireo_wstring in_text, int in_nativeErrorCode) = 0;
        };

        // expat's attribute array (name, value, ..., null).
        class ExpatMap
        {
        public:
            explicit ExpatMap(const XML_Char** in_map);
            // Null when the attribute is absent or has no value.
            const char* Find(const char* in_name) const;

        private:
            const XML_Char** m_map;
        };

        // Throws when the file is empty or no parser can be made.
        ParserContext(Support::AutoPtr<Support::IFile> in_file,
                      const std::map<int, Support::vireo_wstring>* in_componentNames,
                      bool in_addComponentPrefix);
        ~ParserContext();

        // True when the sink asked to suspend, false once the file is parsed
        // to its end; throws on a malformed file.
        bool ParseXMLFile(MessageSink& in_sink);

        void StartElementHandler(const char* in_name, const ExpatMap& in_attributes);
        void EndElementHandler(const char* in_name);
        void CharacterData(const char* in_chars, int in_length);
        // Stops for good and closes the file; called from the callbacks' catch.
        void StopParser();
        // Line number for log lines, -1 once stopped.
        long long GetLogLine() const;
        std::string GetFileNameForLog() const;

    private:
        enum State : int
        {
            STATE_BEFORE_ROOT = 0,
            STATE_MESSAGES = 1,
            STATE_PACKAGE = 2,
            STATE_ERROR = 3,
            STATE_STOPPED = 4
        };
        enum ParsingStatus : int
        {
            STATUS_RUNNING = 0,
            STATUS_SUSPENDED = 1
        };

        class AutoSetter
        {
        public:
            AutoSetter(ParserContext& in_context, MessageSink& in_sink);
            ~AutoSetter();

        private:
            ParserContext& m_context;
        };

        ParserContext(const ParserContext&) = delete;
        ParserContext& operator=(const ParserContext&) = delete;

        void SuspendParser();
        void FillBuffer();
        void ProcessPackage(const ExpatMap& in_attributes);
        void ProcessError(const ExpatMap& in_attributes);
        void OnMissingAttribute(const char* in_element, const char* in_attribute);
        void CloseFile();
        // A callback in a state where it cannot come: stopped, or unknown.
        void FailOnState() const;
        // Runs the parse loop from a first status on.
        bool RunLoop(XML_Status in_status);

        static constexpr int BUFFER_SIZE = 8192;

        Support::AutoPtr<Support::IFile> m_file;
        unsigned char m_buffer[BUFFER_SIZE];
        int m_bufferFilled;
        MessageSink* m_sink;
        int m_state;
        int m_packageId;
        Support::vireo_wstring m_key;
        Support::vireo_wstring m_component;
        int m_nativeErrorCode;
        vireo_uint16 m_params;
        Support::vireo_wstring m_packageDefaultComponent;
        const std::map<int, Support::vireo_wstring>* m_componentNames;
        std::vector<unsigned char> m_messageBuffer;
        XML_Parser m_parser;
        bool m_addComponentPrefix;
        int m_parsingStatus;
        bool m_isFileDone;
        bool m_isStopped;
        bool m_hasPackage;
        Support::vireo_wstring m_fileName;
    };
}
}

#endif
