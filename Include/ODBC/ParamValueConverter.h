#ifndef VIREO_ODBC_PARAMVALUECONVERTER_H
#define VIREO_ODBC_PARAMVALUECONVERTER_H

#include <memory>
#include <vector>

#include <sql.h>

#include "Support/ICToSqlConverter.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    class ConversionResult;
    class IWarningListener;
    class SqlCData;
    class SqlCTypeMetadata;
    class SqlConverterFactory;
    class SqlData;
    class SqlTypeMetadata;
    class TypeConversionInfo;
}

namespace RUR
{
    class IStatement;
    class ODBCSemantics;
}

namespace ODBC
{
    class DataParamSource;
    class ParameterSets;

    // Turns one input parameter value of the application (a C buffer with its
    // octet-length and indicator values) into the parameter's SQL value,
    // reading the ODBC length conventions (SQL_NTS, SQL_NULL_DATA,
    // SQL_DATA_AT_EXEC, SQL_LEN_DATA_AT_EXEC(n), SQL_DEFAULT_PARAM).
    //
    // Keeps one converter per parameter number, made on first use and never
    // compared with the types again: Reset must run whenever the bindings may
    // have changed (at every execution set-up).
    //
    // Diagnostics carry the data-store set number as row and the parameter
    // number as column; a value the conversion refuses is named in the
    // message by its parameter number (and row, in a parameter array) and the
    // type it was to become, under the conversion's SQLSTATE. A value refused
    // for not fitting its type, of a parameter the data store lets widen, goes
    // as the first wider type that holds it (ParamValueWidening), and is
    // refused as before when none does. A value of a parameter the data
    // store judges itself goes, where its type refuses it for any reason, as
    // its text or a number type that holds it whole, so that the data
    // store's own record tells the refusal.
    class ParamValueConverter
    {
    public:
        // None is owned; warnings of the conversions go to in_listener.
        ParamValueConverter(Support::IWarningListener& in_listener, Support::SqlConverterFactory& in_factory,
                            const Support::TypeConversionInfo& in_typeInfo);

        // Takes over io_other's converters; io_other keeps none.
        ParamValueConverter(ParamValueConverter& io_other);

        ~ParamValueConverter();

        // False when the value comes at execution time; otherwise true once
        // converted (into io_target's own value, or a wider one it then
        // uses), made NULL or marked as the default. The pointers already
        // point at the current row's SQLLEN elements, or are null.
        bool ConvertInputParamValue(const SQLLEN* in_lengthPtr, const SQLLEN* in_indicatorPtr,
                                    Support::SqlCData& io_source, vireo_int32 in_parameterSet,
                                    vireo_uint16 in_parameterNumber, DataParamSource& io_target);

        // The source length in bytes, or SQL_NTS for null-terminated data;
        // HY090 "InvalidStrOrBuffLen" for a length ODBC does not allow here.
        static SQLLEN GetLengthOfSourceData(const void* in_data, const SQLLEN* in_lengthPtr,
                                            vireo_int32 in_parameterSet, vireo_uint16 in_parameterNumber);

        // HY009 "InvalidNullPointerInputParamConv".
        [[noreturn]] static void ThrowInvalidUseOfNullPointerException(vireo_int32 in_parameterSet,
                                                                       vireo_uint16 in_parameterNumber);

        // The cached converter, made on first use.
        Support::ICToSqlConverter& GetConverter(vireo_uint16 in_parameterNumber, Support::SqlCData& in_source,
                                                Support::SqlData& in_target);

        // Forgets every converter; the cache keeps its length.
        void Reset();

        // Whose parameters may widen: in_semantics answers for in_statement;
        // neither is owned. Without them none does.
        void SetWidening(RUR::ODBCSemantics& in_semantics, RUR::IStatement& in_statement)
        {
            m_semantics = &in_semantics;
            m_statement = &in_statement;
        }

        // Whether the data store lets a value of the parameter that its type
        // cannot hold go as a wider type.
        bool MayWiden(vireo_uint16 in_parameterNumber) const;

        // Whether the data store judges every value of the parameter itself:
        // a value its type refuses for any reason goes as its text or a
        // number type that holds it whole.
        bool IsJudgedByDataStore(vireo_uint16 in_parameterNumber) const;

        // The execution's parameter sets, not owned; null until given. In a
        // parameter array (more than one set) a refused value names its row,
        // the application's, as well as its parameter and type.
        void SetParameterSets(const ParameterSets* in_sets) { m_parameterSets = in_sets; }

        // A value refused outside the converters (text sent at execution in
        // pieces, measured and checked as it comes): in_refusal, the error
        // outcome a conversion would have had, thrown as a converter's
        // refusal is, naming the parameter, its row in a parameter array and
        // in_target's type.
        [[noreturn]] void ThrowRefusal(const Support::ConversionResult& in_refusal,
                                       const Support::SqlTypeMetadata& in_target, vireo_int32 in_parameterSet,
                                       vireo_uint16 in_parameterNumber) const;

        // The room a character or binary target gets for a source of
        // in_sourceLength bytes of C type in_cType (SQL_C_DEFAULT resolved):
        // at most the column size (in bytes of the SQL encoding for a
        // wide-character type), and for non-text C types at most their
        // longest rendering, also when the column size is 0; never more than
        // 2147483647 bytes.
        static vireo_uint32 GetTargetRoom(vireo_int16 in_cType, const Support::SqlCTypeMetadata& in_cMetadata,
                                          vireo_uint64 in_sourceLength,
                                          const Support::SqlTypeMetadata& in_sqlMetadata);

    private:
        ParamValueConverter& operator=(const ParamValueConverter&) = delete;

        // Measures the source and stores its length; returns the C type the
        // conversion reads (SQL_C_DEFAULT resolved). A character value whose
        // length ends on a zero code unit is taken without it, the
        // terminator counted in the length; a zero unit before its end
        // stays, for the data store to refuse. A length above
        // 2147483647 bytes is HY090 "InvalidStrOrBuffLen".
        vireo_int16 GetSourceTypeAndLength(const SQLLEN* in_lengthPtr, Support::SqlCData& io_source,
                                           const Support::SqlData& in_target, vireo_int32 in_parameterSet,
                                           vireo_uint16 in_parameterNumber) const;

        // A value refused with in_refusal converted into the first wider type
        // that holds it, which io_target then uses; false, io_target using its
        // own value, when none does.
        bool Widen(const Support::ConversionResult& in_refusal, vireo_int16 in_cType, Support::SqlCData& io_source,
                   vireo_uint16 in_parameterNumber, DataParamSource& io_target);

        // The cached converter into the wider type in_sqlType, made on first use.
        Support::ICToSqlConverter& GetWiderConverter(vireo_uint16 in_parameterNumber, vireo_int16 in_sqlType,
                                                     Support::SqlCData& in_source, Support::SqlData& in_target);

        struct WiderConverter
        {
            vireo_uint16 m_parameterNumber;
            vireo_int16 m_sqlType;
            std::unique_ptr<Support::ICToSqlConverter> m_converter;
        };

        std::vector<std::unique_ptr<Support::ICToSqlConverter>> m_converters;
        // Few: a parameter's values that do not fit are rare.
        std::vector<WiderConverter> m_widerConverters;
        RUR::ODBCSemantics* m_semantics;
        RUR::IStatement* m_statement;
        Support::IWarningListener* m_listener;
        Support::SqlConverterFactory* m_factory;
        const Support::TypeConversionInfo* m_typeInfo;
        const ParameterSets* m_parameterSets;
    };
}
}

#endif
