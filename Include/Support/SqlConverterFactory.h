#ifndef VIREO_SUPPORT_SQLCONVERTERFACTORY_H
#define VIREO_SUPPORT_SQLCONVERTERFACTORY_H

#include "Support/AutoPtr.h"
#include "Support/DataSource.h"
#include "Support/ICToSqlConverter.h"
#include "Support/ISqlToCConverter.h"
#include "Support/ISqlToSqlConverter.h"
#include "Support/VireoTypes.h"
#include "Support/ZUZType.h"

namespace Vireo
{
namespace Support
{
    class IConversionFlagsSource;
    class IWarningListener;
    class SqlCData;
    class SqlCTypeMetadata;
    class SqlData;
    class SqlDataFactory;
    class SqlTypeMetadata;
    class TypeConversionInfo;
    class TypeMetadata;

    // Every type code below ZUZ_SQL_NOTYPE, and the two custom codes, index
    // the converter tables.
    static const int ZUZ_TYPE_COUNT = ZUZ_SQL_CUSTOM + 1;

    // The builders stored in the tables. Each returns a new converter owned by
    // the caller; the flags source is the factory's own (null when it has
    // none).
    typedef AutoPtr<ISqlToCConverter> (*SqlToCConverterBuilder)(const SqlTypeMetadata& in_source,
                                                                const SqlCTypeMetadata& in_target,
                                                                IConversionFlagsSource* in_flags);

    typedef AutoPtr<ISqlToSqlConverter> (*SqlToSqlConverterBuilder)(
        const SqlTypeMetadata& in_source, const SqlTypeMetadata& in_target,
        IConversionFlagsSource* in_flags);

    typedef AutoPtr<ICToSqlConverter> (*CToSqlConverterBuilder)(const SqlCTypeMetadata& in_source,
                                                                const SqlTypeMetadata& in_target,
                                                                IConversionFlagsSource* in_flags);

    // The table fillers: each stores builder pointers into a table the
    // factory has zero-filled, and ignores the flags source.
    void InitializeSqlToCConverterTable(IConversionFlagsSource* in_flags,
                                        SqlToCConverterBuilder (*io_table)[ZUZ_TYPE_COUNT]);

    void InitializeSqlToSqlConverterTable(IConversionFlagsSource* in_flags,
                                          SqlToSqlConverterBuilder (*io_table)[ZUZ_TYPE_COUNT]);

    void InitializeCToSqlConverterTable(IConversionFlagsSource* in_flags,
                                        CToSqlConverterBuilder (*io_table)[ZUZ_TYPE_COUNT]);

    // Where single-value converters are made; the caller owns each one. The
    // hooks let a derived factory take over any pair before the tables are
    // read. The tables are written only by the constructor, so any number of
    // threads may look up converters without a lock.
    class SqlConverterFactory
    {
    public:
        SqlConverterFactory();

        // Owns neither the flags source nor the type-conversion information.
        virtual ~SqlConverterFactory();

        // in_source's value read as a value of the target type, in pieces:
        // a pass-through when the data factory writes the source's values
        // straight into the target type, else
        // CreateGenericConvertingDataSource. A change of in_retrievalCounter
        // starts a new retrieval; the source, the counter, the data factory
        // and the listener must outlive the result.
        virtual AutoPtr<DataSource> CreateConvertingDataSource(
            DataSource& in_source, const vireo_uint64& in_retrievalCounter,
            const SqlTypeMetadata& in_sourceMetadata, const SqlTypeMetadata& in_targetMetadata,
            SqlDataFactory& in_dataFactory, IWarningListener& in_warningListener);

        // Whether a driver-defined C type code converts into the SQL type; no
        // by default.
        virtual bool CanConvertCustomCTypeToSql(vireo_int16 in_cTypeCode, ZUZType in_sqlType);

        // The reverse direction; no by default.
        virtual bool CanConvertSqlToCustomCType(ZUZType in_sqlType, vireo_int16 in_cTypeCode);

        // Not owned; a later call replaces the earlier one.
        void AssociateTypeConversionInfo(TypeConversionInfo& in_info)
        {
            m_typeConversionInfo = &in_info;
        }

        // The associated object, else the process-wide one.
        TypeConversionInfo* GetTypeConversionInfo() const;

        // Not owned; handed to every builder called afterwards. The start-up
        // passes the driver, a connection itself.
        void AssociateConversionFlagsSource(IConversionFlagsSource& in_source)
        {
            m_conversionFlagsSource = &in_source;
        }

        // Null until associated.
        IConversionFlagsSource* GetConversionFlagsSource() const { return m_conversionFlagsSource; }

        // The listener must not be null; only the hook uses it. C DEFAULT is
        // resolved for the lookup alone: the builder still sees the target's
        // own metadata.
        AutoPtr<ISqlToCConverter> CreateNewSqlToCConverter(const SqlData& in_source,
                                                           const SqlCData& in_target,
                                                           IWarningListener* in_warningListener);

        AutoPtr<ICToSqlConverter> CreateNewCToSqlConverter(const SqlCData& in_source,
                                                           const SqlData& in_target,
                                                           IWarningListener* in_warningListener);

        AutoPtr<ISqlToSqlConverter> CreateNewSqlToSqlConverter(const SqlData& in_source,
                                                               const SqlData& in_target,
                                                               IWarningListener* in_warningListener);

        // The converting source by the type families of the pair: character
        // data transcoded piece by piece, binary data to and from hexadecimal
        // text and to binary data piece by piece, every other pair converted
        // whole and the piece cut out. A pair without a SQL-to-SQL converter
        // is refused as CreateNewSqlToSqlConverter refuses it.
        AutoPtr<DataSource> CreateGenericConvertingDataSource(
            DataSource& in_source, const vireo_uint64& in_retrievalCounter,
            const SqlTypeMetadata& in_sourceMetadata, const SqlTypeMetadata& in_targetMetadata,
            SqlDataFactory& in_dataFactory, IWarningListener& in_warningListener);

        // "DataConvAlgorithmNotSupported" with the two type names, source
        // first.
        [[noreturn]] void ThrowUnsupportedConversionException(const TypeMetadata& in_source,
                                                              const TypeMetadata& in_target);

        // The cells, for the convertibility questions of the type-conversion
        // information; null means the pair is not supported. Both codes must
        // be below ZUZ_TYPE_COUNT.
        SqlToCConverterBuilder GetSqlToCBuilder(ZUZType in_source, ZUZType in_target) const
        {
            return m_sqlToCTable[in_source][in_target];
        }

        SqlToSqlConverterBuilder GetSqlToSqlBuilder(ZUZType in_source, ZUZType in_target) const
        {
            return m_sqlToSqlTable[in_source][in_target];
        }

        CToSqlConverterBuilder GetCToSqlBuilder(ZUZType in_source, ZUZType in_target) const
        {
            return m_cToSqlTable[in_source][in_target];
        }

    protected:
        // A converter for the pair, or an empty result to let the tables
        // decide.
        virtual AutoPtr<ISqlToCConverter> CreateNewCustomSqlToCConverter(
            const SqlData& in_source, const SqlCData& in_target,
            IWarningListener* in_warningListener);

        virtual AutoPtr<ICToSqlConverter> CreateNewCustomCToSqlConverter(
            const SqlCData& in_source, const SqlData& in_target,
            IWarningListener* in_warningListener);

        virtual AutoPtr<ISqlToSqlConverter> CreateNewCustomSqlToSqlConverter(
            const SqlData& in_source, const SqlData& in_target,
            IWarningListener* in_warningListener);

    private:
        SqlConverterFactory(const SqlConverterFactory&) = delete;
        SqlConverterFactory& operator=(const SqlConverterFactory&) = delete;

        // A C-side code of C DEFAULT becomes the SQL type's default C type.
        ZUZType ResolveCDefault(ZUZType in_cType, ZUZType in_sqlType) const;

        SqlToCConverterBuilder m_sqlToCTable[ZUZ_TYPE_COUNT][ZUZ_TYPE_COUNT];
        SqlToSqlConverterBuilder m_sqlToSqlTable[ZUZ_TYPE_COUNT][ZUZ_TYPE_COUNT];
        CToSqlConverterBuilder m_cToSqlTable[ZUZ_TYPE_COUNT][ZUZ_TYPE_COUNT];
        TypeConversionInfo* m_typeConversionInfo;
        IConversionFlagsSource* m_conversionFlagsSource;
    };
}
}

#endif
