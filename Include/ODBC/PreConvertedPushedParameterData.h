#ifndef VIREO_ODBC_PRECONVERTEDPUSHEDPARAMETERDATA_H
#define VIREO_ODBC_PRECONVERTEDPUSHEDPARAMETERDATA_H

#include <optional>
#include <vector>

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    class SqlData;
}

namespace ODBC
{
    class DataParamSource;
    class Statement;

    // Input values the application put at execution time and that were
    // converted ahead, one byte stream per parameter, handed out one value per
    // set as the input iteration reaches each set. Parameter numbers are
    // 1-based.
    class PreConvertedPushedParameterData
    {
    public:
        struct Context
        {
            // Tags that open each value of a stream.
            static constexpr unsigned char NON_NULL_VALUE = 0;
            static constexpr unsigned char NULL_VALUE = 1;
            static constexpr unsigned char DEFAULT_VALUE = 2;
            // A value of a wider type than the parameter's, the type's code
            // and the value's 32-bit length before its bytes.
            static constexpr unsigned char WIDER_VALUE = 3;

            std::vector<unsigned char> Data;
            vireo_uint32 ReadIndex = 0;
            vireo_uint32 LastAddedValueIndex = 0;
            // 0: every value carries its 32-bit length; otherwise the length
            // of every value. Unset until the first value of a type whose
            // length is fixed.
            std::optional<vireo_uint32> Length;
        };

        // A context for every input parameter whose pieces the ODBC layer
        // converts itself; the records of 1 to in_numParams must exist.
        PreConvertedPushedParameterData(Statement& in_statement, vireo_uint16 in_numParams);

        // Null appends a default value.
        void AddConvertedValue(vireo_uint16 in_param, const Support::SqlData* in_data);

        // A value that took a wider type than the parameter's
        // (DataParamSource::UseWiderValue).
        void AddWiderValue(vireo_uint16 in_param, const Support::SqlData& in_data);

        // Extends the value added last (a value put in several pieces).
        void AppendDataToPreviouslyAddedConvertedValue(vireo_uint16 in_param, const Support::SqlData& in_piece);

        // False for a default value; the stream position is unchanged when
        // this throws. A wider value is refused (an assertion): only a source
        // takes one.
        bool GetNextConvertedValue(vireo_uint16 in_param, Support::SqlData& io_target);

        // The same into io_source's own value, or into the wider value of
        // the type stored, which io_source then uses.
        bool GetNextConvertedValue(vireo_uint16 in_param, DataParamSource& io_source);

        void SkipNextConvertedValue(vireo_uint16 in_param);

        bool IsPreConvertedPushedParam(vireo_uint16 in_param) const;

        // No context has a value left to hand out.
        bool IsEmpty() const;

        // For tests and the data-at-execution machinery: null without one.
        const Context* GetContext(vireo_uint16 in_param) const;

    private:
        Context& GetExistingContext(vireo_uint16 in_param);

        // The reading of both GetNextConvertedValue: io_target null only with
        // a source.
        bool ReadNextValue(vireo_uint16 in_param, Support::SqlData* io_target, DataParamSource* io_source);

        std::vector<std::optional<Context>> m_convertedParamData;
    };
}
}

#endif
