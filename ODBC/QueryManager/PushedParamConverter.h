#ifndef VIREO_ODBC_QUERYMANAGER_PUSHEDPARAMCONVERTER_H
#define VIREO_ODBC_QUERYMANAGER_PUSHEDPARAMCONVERTER_H

// Private to the query executor's implementation.

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include <sql.h>

#include "Support/EncodedTextCheck.h"
#include "Support/EncodingInfo.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    class IWStreamConverter;
    class SqlCData;
    class SqlData;
}

namespace RUR
{
    class IQueryExecutor;
}

namespace ODBC
{
    class ParamValueConverter;
    class ParameterSets;
    class PreConvertedPushedParameterData;
    class PushParamSource;
    class Statement;

    // A data-at-execution parameter and row: the data-store set number and
    // the parameter number (from 1).
    struct PushedParamCoord
    {
        vireo_uint32 m_paramSet;
        vireo_uint16 m_param;
    };

    // Takes the SQLPutData pieces of the parameter that is current, checks
    // each against what came before for the same row, converts it to the
    // parameter's SQL type and delivers it: to the data store's executor for a
    // pushed parameter, to the pre-converted store for one the ODBC layer
    // collects. Long pieces go out in parts of at most the driver's chunk
    // size. One object serves one execution.
    class PushedParamConverter
    {
    public:
        // None of the arguments is owned.
        PushedParamConverter(Statement& in_statement, RUR::IQueryExecutor& in_executor,
                             ParamValueConverter& io_converter);

        ~PushedParamConverter();

        // Makes a parameter and row current; a further row of the current
        // parameter keeps its mode. in_collected names the store its values
        // go to, null for a pushed parameter. With in_discard the pieces are
        // read and checked but not delivered.
        void OnNewPushedParam(const PushedParamCoord& in_coord, const ParameterSets& in_sets, bool in_discard,
                              PreConvertedPushedParameterData* in_collected);

        // One piece for the current parameter and row.
        void PutData(SQLPOINTER in_data, SQLLEN in_lengthOrIndicator);

        // The current value is complete: what the stream converter or the
        // carried tail still holds is converted and delivered.
        void EndValue();

        bool HasCurrent() const { return m_current.m_source != nullptr; }

        // The current parameter has not received a piece for its row yet.
        bool IsCurrentStarted() const;

        const PushedParamCoord& GetCurrentCoord() const { return m_current.m_coord; }

        // Drops the current parameter and mode.
        void Drop();

    private:
        enum Mode
        {
            MODE_COPY,
            MODE_PIECEWISE,
            MODE_TRANSCODE,
            MODE_SINGLE,
            MODE_CHECKED_SINGLE
        };

        struct Current
        {
            PushParamSource* m_source = nullptr;
            PushedParamCoord m_coord = { 0, 0 };
            bool m_discard = false;
            PreConvertedPushedParameterData* m_collected = nullptr;
        };

        PushedParamConverter(const PushedParamConverter&) = delete;
        PushedParamConverter& operator=(const PushedParamConverter&) = delete;

        void ChooseMode(vireo_uint16 in_param);

        // Back to the started state of the mode for a further row.
        void Restart();

        // Throws "FlushFailed" when the stream converter still holds text.
        void CheckFlushed();

        // The step of the copy, piecewise or transcoding mode.
        void StreamingStep(const void* in_data, SQLLEN in_length);

        // in_length bytes of the value, settled, through the current mode.
        void Feed(const void* in_data, SQLLEN in_length);

        void CopyBytes(const void* in_data, SQLLEN in_length);
        void TranscodeBytes(const void* in_data, SQLLEN in_length);
        void PiecewiseBytes(const void* in_data, SQLLEN in_length);
        void SingleStep(const void* in_data, SQLLEN in_length);

        // A NULL piece, or a null pointer of length 0, makes the value NULL
        // and delivers it (false then); otherwise out_length is the piece's
        // settled length, less a text piece's terminator counted in it,
        // which is held back until more of the value comes (and fed first
        // then).
        bool BeginPiece(const void* in_data, SQLLEN in_length, Support::EncodingType in_measure,
                        SQLLEN& out_length);

        // The piece's length in bytes: SQL_NTS measured in in_measure;
        // HY009 for a null pointer, HY090 for another negative length.
        SQLLEN SettleLength(const void* in_data, SQLLEN in_length, Support::EncodingType in_measure) const;

        // Copies in_length bytes into the value and delivers them.
        void DeliverBytes(const unsigned char* in_bytes, vireo_uint32 in_length);

        // Null: the default value.
        void Deliver(const Support::SqlData* in_value);

        // 22001 once the bytes of the row exceed the maximum, told as the
        // parameter value converter tells a refused value.
        void Count(vireo_uint64 in_bytes);

        // Application data through the parameter value converter, the length
        // serving as indicator too; the value is delivered and returned.
        Support::SqlData& ConvertAndDeliver(const void* in_data, SQLLEN in_length);

        // One piecewise part, counted against the maximum.
        void ConvertPart(const unsigned char* in_bytes, SQLLEN in_length);

        [[noreturn]] void ThrowConcat() const;
        [[noreturn]] void ThrowNonCharConcat() const;

        // 22018 for the transcoded text that m_textCheck found at fault, told
        // as the parameter value converter tells text not in its encoding.
        [[noreturn]] void ThrowIllFormed() const;

        Support::SqlData& Value() const;

        Support::IWStreamConverter& StreamConverterFor(Support::EncodingType in_source,
                                                       Support::EncodingType in_target);

        Statement& m_statement;
        RUR::IQueryExecutor& m_executor;
        ParamValueConverter& m_paramConverter;
        std::map<std::pair<Support::EncodingType, Support::EncodingType>,
                 std::unique_ptr<Support::IWStreamConverter>> m_streamConverters;
        std::vector<std::unique_ptr<Support::SqlCData>> m_appBuffers;
        std::vector<std::unique_ptr<PushParamSource>> m_sources;

        Current m_current;
        Mode m_mode;
        vireo_int32 m_state;
        vireo_uint64 m_maxBytes;
        vireo_uint64 m_bytes;
        // Whether any part of the current row was delivered.
        bool m_deliveredAny;
        // The pieces are character data; m_textBytes of the value came so
        // far, m_heldNulBytes of them the zero unit that ended the last piece
        // and is not fed yet: the value's terminator unless data follows.
        bool m_textPieces;
        vireo_uint64 m_textBytes;
        vireo_uint32 m_heldNulBytes;
        Support::EncodingType m_measureEncoding;
        Support::EncodingType m_sourceEncoding;
        Support::EncodingType m_targetEncoding;
        Support::IWStreamConverter* m_stream;
        Support::SqlCData* m_appBuffer;
        vireo_uint32 m_chunkSize;
        // The converter's current target: the scratch area, partly filled
        // while m_targetOpen.
        std::vector<unsigned char> m_scratch;
        bool m_targetOpen;
        // The current row gave the stream converter text.
        bool m_fedConverter;

        // Transcoding: the row's text read so far is well formed in its
        // encoding, a character cut between pieces waiting for the next.
        // Reset for each row, keeping a code page's decoder.
        Support::EncodedTextCheck m_textCheck;
        // Piecewise: bytes of the application's text that do not yet make a
        // whole pair of code units.
        unsigned char m_carry[8];
        vireo_uint32 m_carryLength;
        vireo_uint32 m_codeUnit;
    };
}
}

#endif
