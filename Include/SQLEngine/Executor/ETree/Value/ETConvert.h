#ifndef VIREO_SQLENGINE_ETCONVERT_H
#define VIREO_SQLENGINE_ETCONVERT_H

#include <string>
#include <utility>
#include <vector>

#include "SQLEngine/Executor/ETree/Value/ETConvertBase.h"
#include "SQLEngine/Executor/ETree/Value/ETUnaryValueExpr.h"
#include "Support/AutoArrayPtr.h"
#include "Support/AutoPtr.h"
#include "Support/CriticalSection.h"
#include "Support/DataSource.h"
#include "Support/ErrorException.h"
#include "Support/IWarningListener.h"

namespace Vireo
{
namespace RUR
{
    class IConnection;
}

namespace Support
{
    class SqlTypeMetadata;
}

namespace SQLEngine
{
    // The value of its operand converted from the operand's type into the
    // target type, read in the pieces the caller asks for. A literal operand
    // is converted once and served from a cache, its conversion's diagnostics
    // posted again at every retrieval; any other operand is converted at
    // every retrieval. The converting source is made on the first read, for
    // that read's type, and reused: every read must ask in that type. The two
    // metadata, the listener and the connection are borrowed and must outlive
    // the node.
    class ETConvert : public ETUnaryValueExpr, public ETConvertBase
    {
    public:
        ETConvert(const Support::SqlTypeMetadata& in_targetMetadata, Support::SharedPtr<ETValueExpr> in_operand,
                  const Support::SqlTypeMetadata& in_operandMetadata, Support::IWarningListener& in_warningListener,
                  RUR::IConnection& in_connection);

        ~ETConvert() override;

        void AcceptVisitor(ETNodeVisitor* in_visitor) override;
        ETNodeType GetNodeType() const override;
        // "ETConvert".
        Support::vireo_wstring GetLogString() const override;

        // The converted value from the request's offset, at most its
        // maximum size; true when more of it remains.
        bool RetrieveData(Support::DataRequest& io_request) override;

        ETConvertBase* GetAsETConvertBase() override;

        const Support::SqlTypeMetadata& GetTargetMetadata() const
        {
            return m_targetMetadata;
        }

        // For a CAST or CONVERT to a type of written length: a character or
        // binary value longer than that length (characters for text, bytes
        // for binary) is cut to it with a warning (01004). To an exact
        // numeric type, DECIMAL as NUMERIC: a value of more digits than
        // the type's precision fails with 22003, whatever its road (a value
        // of the same type too), and one cut to the type's scale warns
        // 01S07 unless it fails. Every other conversion delivers the value
        // whole: a comparison, a join key, a sort key or a set operation
        // meets the operand as it is ('été' never equals 'ét'), and a value
        // stored into a column fails its statement with 22001 or 22003
        // instead.
        void HoldToDeclaredType();

        Support::SqlData* GetSqlData() override;
        Support::ISqlToSqlConverter* GetInputConverter() override;
        Support::IWarningListener* GetWarningListener() override;

    private:
        // Forwards postings until it is switched to caching; from then on it
        // keeps them, and OutputCachedDiagnostics posts all kept ones again.
        class DiagnosticCache : public Support::IWarningListener
        {
        public:
            explicit DiagnosticCache(Support::IWarningListener& in_warningListener);
            ~DiagnosticCache() override;

            void StartCaching();

            // Errors through PostError(exception), warnings through
            // PostWarning(exception, its state key), in posting order.
            void OutputCachedDiagnostics() const;

            size_t GetCachedCount() const;

            // Posts the entries kept from in_first on once and forgets them:
            // those of a conversion that failed and will be run again.
            void ReleaseFrom(size_t in_first);

            const std::string& GetLocale() const override;
            void SetLocale(const std::string& in_locale) override;

            void PostError(Support::DiagState in_stateKey, vireo_int32 in_componentId,
                           const Support::vireo_wstring& in_msgKey,
                           const std::vector<Support::vireo_wstring>& in_msgParams,
                           vireo_signed_native in_rowNum, vireo_int32 in_colNum) override;
            void PostError(Support::DiagState in_stateKey, vireo_int32 in_componentId,
                           const Support::vireo_wstring& in_msgKey, vireo_signed_native in_rowNum,
                           vireo_int32 in_colNum) override;
            void PostError(const Support::SQLState& in_sqlState, vireo_int32 in_componentId,
                           const Support::vireo_wstring& in_msgKey,
                           const std::vector<Support::vireo_wstring>& in_msgParams,
                           vireo_signed_native in_rowNum, vireo_int32 in_colNum) override;
            void PostError(const Support::SQLState& in_sqlState, vireo_int32 in_componentId,
                           const Support::vireo_wstring& in_msgKey, vireo_signed_native in_rowNum,
                           vireo_int32 in_colNum) override;
            void PostError(const Support::ErrorException& in_exception) override;
            void PostPreformattedError(Support::DiagState in_stateKey, vireo_int32 in_nativeErrorCode,
                                       const Support::vireo_wstring& in_msgText, vireo_signed_native in_rowNum,
                                       vireo_int32 in_colNum) override;
            void PostPreformattedError(const Support::SQLState& in_sqlState, vireo_int32 in_nativeErrorCode,
                                       const Support::vireo_wstring& in_msgText, vireo_signed_native in_rowNum,
                                       vireo_int32 in_colNum) override;
            void PostPreformattedWarning(Support::DiagState in_stateKey, vireo_int32 in_nativeErrorCode,
                                         const Support::vireo_wstring& in_msgText, vireo_signed_native in_rowNum,
                                         vireo_int32 in_colNum) override;
            void PostPreformattedWarning(const Support::SQLState& in_sqlState, vireo_int32 in_nativeErrorCode,
                                         const Support::vireo_wstring& in_msgText, vireo_signed_native in_rowNum,
                                         vireo_int32 in_colNum) override;
            void PostWarning(Support::DiagState in_stateKey, vireo_int32 in_componentId,
                             const Support::vireo_wstring& in_msgKey, vireo_signed_native in_rowNum,
                             vireo_int32 in_colNum) override;
            void PostWarning(const Support::SQLState& in_sqlState, vireo_int32 in_componentId,
                             const Support::vireo_wstring& in_msgKey, vireo_signed_native in_rowNum,
                             vireo_int32 in_colNum) override;
            void PostWarning(Support::DiagState in_stateKey, vireo_int32 in_componentId,
                             const Support::vireo_wstring& in_msgKey,
                             const std::vector<Support::vireo_wstring>& in_msgParams,
                             vireo_signed_native in_rowNum, vireo_int32 in_colNum) override;
            void PostWarning(const Support::SQLState& in_sqlState, vireo_int32 in_componentId,
                             const Support::vireo_wstring& in_msgKey,
                             const std::vector<Support::vireo_wstring>& in_msgParams,
                             vireo_signed_native in_rowNum, vireo_int32 in_colNum) override;
            void PostWarning(const Support::ErrorException& in_exception, Support::DiagState in_stateKey) override;
            void PostWarning(const Support::ErrorException& in_exception,
                             const Support::SQLState& in_sqlState) override;

        private:
            void Output(size_t in_first, size_t in_end) const;

            // Called with the lock held and caching on.
            void Cache(const Support::ErrorException& in_exception, bool in_isError);

            Support::CriticalSection m_criticalSection;
            Support::IWarningListener& m_warningListener;
            std::vector<std::pair<Support::ErrorException, bool>> m_cachedDiagnostics;
            bool m_isCaching;
        };

        // The operand as the converting source reads it.
        class OperandWrapper : public Support::DataSource
        {
        public:
            explicit OperandWrapper(ETValueExpr& in_operand) : m_operand(in_operand)
            {
            }

            vireo_int64 RetrieveData(Support::DataRequest& io_request) override;

        private:
            ETValueExpr& m_operand;
        };

        enum CacheStatus
        {
            OPERAND_IS_LITERAL = 0,
            OPERAND_IS_CACHED_LITERAL = 1,
            OPERAND_IS_NOT_LITERAL = 2
        };

        void CacheLiteralData(Support::DataRequest& io_dataRequest);
        bool RetrieveDataFromCache(Support::DataRequest& io_dataRequest);
        Support::DataSource& GetConvertingDataSource(Support::DataRequest& io_dataRequest);
        Support::AutoPtr<Support::SqlData> CreateSqlDataForOperand();
        // The converted value from the request's offset, no further than
        // m_lengthLimit: the answer of the converting source, cut where the
        // declared length ends.
        vireo_int64 RetrieveConverted(Support::DataRequest& io_dataRequest);
        // The converting source's answer for an exact numeric request, the
        // value held to the target's precision.
        vireo_int64 RetrieveExact(Support::DataRequest& io_dataRequest);
        vireo_int64 CutToLengthLimit(Support::DataRequest& io_dataRequest, vireo_int64 in_remaining);
        // Where the value's m_characterLimit-th character ends, in bytes from
        // its start, as far as the pieces delivered so far tell (the piece
        // of in_size bytes at in_offset among them); the largest number
        // while it lies beyond them.
        vireo_uint64 CharacterCut(const vireo_uint8* in_bytes, vireo_uint32 in_size, vireo_uint64 in_offset);

        const Support::SqlTypeMetadata& m_targetMetadata;
        Support::IWarningListener& m_warningListener;
        DiagnosticCache m_diagnosticCache;
        const Support::SqlTypeMetadata& m_operandMetadata;
        Support::AutoPtr<Support::SqlData> m_sqlData;
        OperandWrapper m_operandWrapper;
        Support::AutoPtr<Support::DataSource> m_convertingDataSource;
        Support::AutoPtr<Support::ISqlToSqlConverter> m_inputConverter;
        RUR::IConnection& m_connection;
        // Exactly the counter type the converting source binds by reference:
        // any other type would bind a temporary that never moves.
        vireo_uint64 m_retrievalCount;
        vireo_uint32 m_literalLength;
        Support::AutoArrayPtr<vireo_uint8> m_literalData;
        CacheStatus m_cacheStatus;
        // The target's octet length when a CAST holds a character or binary
        // value to its declared length (HoldToDeclaredLength), 0 when nothing
        // is cut: the converters size their targets by the value and never
        // by the declared length, so CAST(c AS VARCHAR(3)) is held to its
        // length here.
        vireo_uint64 m_lengthLimit;
        // With a limit in bytes, the target text's length in characters,
        // which cuts too (0: none), and how far the pieces of the value
        // being delivered were counted: the characters in its first
        // m_countedBytes bytes, and the cut once found.
        vireo_uint64 m_characterLimit;
        vireo_uint64 m_countedCharacters;
        vireo_uint64 m_countedBytes;
        vireo_uint64 m_characterCut;
        // Whether an exact numeric value is held to its type's precision
        // (HoldToDeclaredType). The converters let a DECIMAL keep any number
        // of digits, so a value read as DECIMAL is converted into
        // m_exactData, a NUMERIC of the same precision and scale made at the
        // first such read, and copied from there: a value that its scale
        // cuts and its precision refuses then fails with 22003 alone, as a
        // NUMERIC's does.
        bool m_holdsPrecision;
        Support::AutoPtr<Support::SqlTypeMetadata> m_exactMetadata;
        Support::AutoPtr<Support::SqlData> m_exactData;
    };
}
}

#endif
