#ifndef VIREO_TESTS_RECORDINGWARNINGLISTENER_H
#define VIREO_TESTS_RECORDINGWARNINGLISTENER_H

#include <string>
#include <vector>

#include "Support/ErrorException.h"
#include "Support/IWarningListener.h"

namespace TypedDataTestFakes
{
    using namespace Vireo::Support;

    // One call on the listener, or the exception that the checked code threw,
    // with the state as text: the DiagState number or the SQLSTATE.
    struct Record
    {
        std::string m_call;
        std::string m_state;
        vireo_int32 m_componentId = 0;
        std::string m_keyOrText;
        std::vector<std::string> m_params;
        vireo_signed_native m_row = 0;
        vireo_int32 m_column = 0;
        vireo_int32 m_nativeError = 0;
    };

    inline std::string StateText(DiagState in_state)
    {
        return std::to_string(static_cast<int>(in_state));
    }

    inline std::string StateText(const SQLState& in_state)
    {
        return in_state.c_str();
    }

    inline std::vector<std::string> Texts(const std::vector<vireo_wstring>& in_params)
    {
        std::vector<std::string> texts;
        for (const vireo_wstring& param : in_params)
        {
            texts.push_back(param.GetAsUTF8());
        }
        return texts;
    }

    // The record of an exception the checked code threw.
    inline Record RecordOf(const ErrorException& in_exception)
    {
        Record record;
        record.m_call = "throw";
        record.m_state = in_exception.HasCustomState() ? StateText(in_exception.GetCustomState())
                                                       : StateText(in_exception.GetStateKey());
        record.m_componentId =
            in_exception.HasPreformattedMessage() ? 0 : in_exception.GetComponentId();
        record.m_keyOrText = in_exception.GetMessageKeyOrText().GetAsUTF8();
        record.m_params = Texts(in_exception.GetMessageParams());
        record.m_row = in_exception.GetRowNumber();
        record.m_column = in_exception.GetColumnNumber();
        return record;
    }

    // Records every posting; fails on the forms nothing should use here.
    class RecordingWarningListener : public IWarningListener
    {
    public:
        const std::string& GetLocale() const override
        {
            return m_locale;
        }

        void PostError(DiagState in_state, vireo_int32 in_componentId,
                       const vireo_wstring& in_key, const std::vector<vireo_wstring>& in_params,
                       vireo_signed_native in_row, vireo_int32 in_column) override
        {
            Add("PostError", StateText(in_state), in_componentId, in_key, in_params, in_row,
                in_column);
        }

        void PostError(DiagState in_state, vireo_int32 in_componentId,
                       const vireo_wstring& in_key, vireo_signed_native in_row,
                       vireo_int32 in_column) override
        {
            Add("PostError", StateText(in_state), in_componentId, in_key, {}, in_row, in_column);
        }

        void PostError(const SQLState& in_state, vireo_int32 in_componentId,
                       const vireo_wstring& in_key, const std::vector<vireo_wstring>& in_params,
                       vireo_signed_native in_row, vireo_int32 in_column) override
        {
            Add("PostError", StateText(in_state), in_componentId, in_key, in_params, in_row,
                in_column);
        }

        void PostError(const SQLState& in_state, vireo_int32 in_componentId,
                       const vireo_wstring& in_key, vireo_signed_native in_row,
                       vireo_int32 in_column) override
        {
            Add("PostError", StateText(in_state), in_componentId, in_key, {}, in_row, in_column);
        }

        void PostError(const ErrorException& in_exception) override
        {
            Record record = RecordOf(in_exception);
            record.m_call = "PostError(exception)";
            m_records.push_back(record);
        }

        void PostPreformattedError(DiagState in_state, vireo_int32 in_nativeError,
                                   const vireo_wstring& in_text, vireo_signed_native in_row,
                                   vireo_int32 in_column) override
        {
            Add("PostPreformattedError", StateText(in_state), 0, in_text, {}, in_row, in_column,
                in_nativeError);
        }

        void PostPreformattedError(const SQLState& in_state, vireo_int32 in_nativeError,
                                   const vireo_wstring& in_text, vireo_signed_native in_row,
                                   vireo_int32 in_column) override
        {
            Add("PostPreformattedError", StateText(in_state), 0, in_text, {}, in_row, in_column,
                in_nativeError);
        }

        void PostPreformattedWarning(DiagState in_state, vireo_int32 in_nativeError,
                                     const vireo_wstring& in_text, vireo_signed_native in_row,
                                     vireo_int32 in_column) override
        {
            Add("PostPreformattedWarning", StateText(in_state), 0, in_text, {}, in_row, in_column,
                in_nativeError);
        }

        void PostPreformattedWarning(const SQLState& in_state, vireo_int32 in_nativeError,
                                     const vireo_wstring& in_text, vireo_signed_native in_row,
                                     vireo_int32 in_column) override
        {
            Add("PostPreformattedWarning", StateText(in_state), 0, in_text, {}, in_row, in_column,
                in_nativeError);
        }

        void PostWarning(DiagState in_state, vireo_int32 in_componentId,
                         const vireo_wstring& in_key, vireo_signed_native in_row,
                         vireo_int32 in_column) override
        {
            Add("PostWarning", StateText(in_state), in_componentId, in_key, {}, in_row, in_column);
        }

        void PostWarning(const SQLState& in_state, vireo_int32 in_componentId,
                         const vireo_wstring& in_key, vireo_signed_native in_row,
                         vireo_int32 in_column) override
        {
            Add("PostWarning", StateText(in_state), in_componentId, in_key, {}, in_row, in_column);
        }

        void PostWarning(DiagState in_state, vireo_int32 in_componentId,
                         const vireo_wstring& in_key, const std::vector<vireo_wstring>& in_params,
                         vireo_signed_native in_row, vireo_int32 in_column) override
        {
            Add("PostWarning", StateText(in_state), in_componentId, in_key, in_params, in_row,
                in_column);
        }

        void PostWarning(const SQLState& in_state, vireo_int32 in_componentId,
                         const vireo_wstring& in_key, const std::vector<vireo_wstring>& in_params,
                         vireo_signed_native in_row, vireo_int32 in_column) override
        {
            Add("PostWarning", StateText(in_state), in_componentId, in_key, in_params, in_row,
                in_column);
        }

        // The exception as RecordOf sees it; the state passed beside it wins
        // unless the exception carries a custom SQLSTATE.
        void PostWarning(const ErrorException& in_exception, DiagState in_state) override
        {
            Record record = RecordOf(in_exception);
            record.m_call = "PostWarning(exception)";
            if (!in_exception.HasCustomState())
            {
                record.m_state = StateText(in_state);
            }
            m_records.push_back(record);
        }

        void PostWarning(const ErrorException& in_exception, const SQLState& in_state) override
        {
            Record record = RecordOf(in_exception);
            record.m_call = "PostWarning(exception)";
            record.m_state = StateText(in_state);
            m_records.push_back(record);
        }

        void SetLocale(const std::string& in_locale) override
        {
            m_locale = in_locale;
        }

        std::vector<Record> m_records;

    private:
        void Add(const std::string& in_call, const std::string& in_state,
                 vireo_int32 in_componentId, const vireo_wstring& in_key,
                 const std::vector<vireo_wstring>& in_params, vireo_signed_native in_row,
                 vireo_int32 in_column, vireo_int32 in_nativeError = 0)
        {
            Record record;
            record.m_call = in_call;
            record.m_state = in_state;
            record.m_componentId = in_componentId;
            record.m_keyOrText = in_key.GetAsUTF8();
            record.m_params = Texts(in_params);
            record.m_row = in_row;
            record.m_column = in_column;
            record.m_nativeError = in_nativeError;
            m_records.push_back(record);
        }

        std::string m_locale = "en-US";
    };
}

#endif
