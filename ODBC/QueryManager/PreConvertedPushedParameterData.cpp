/*
 * Keeps converted values of pushed parameters in memory, one byte stream per parameter, until they
 * are read back in the order they were added. Each value starts with a tag byte; a NULL or a
 * default is the tag alone, and other values go on with what is needed to find their end and then
 * their bytes. The adding methods write at the end of the stream, while reading and skipping move
 * ReadIndex forward and leave the bytes in place. Writers and readers share one layout and the
 * context's Length, so a change on one side must be matched on the other.
 */
#include "ODBC/PreConvertedPushedParameterData.h"

#include <cstring>

#include <sqlext.h>

#include "ODBC/AppDescriptor.h"
#include "ODBC/AppDescriptorRecord.h"
#include "ODBC/DataParamSource.h"
#include "ODBC/ImplParamDescriptor.h"
#include "ODBC/ImplParamDescriptorRecord.h"
#include "ODBC/Statement.h"
#include "Support/SqlData.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    namespace
    {
        // The stream's own length prefix.
        const vireo_uint32 LENGTH_SIZE = static_cast<vireo_uint32>(sizeof(vireo_uint32));

        // The type code before a wider value.
        const vireo_uint32 TYPE_SIZE = static_cast<vireo_uint32>(sizeof(vireo_int16));

        vireo_uint32 StreamSize(const PreConvertedPushedParameterData::Context& in_context)
        {
            return static_cast<vireo_uint32>(in_context.Data.size());
        }
    }

    // Fills only the slots of input or input/output parameters for which
    // ShouldQIXHandlePushedParamsFor says yes. An empty slot is how the other methods know that a
    // parameter is not collected here.
    PreConvertedPushedParameterData::PreConvertedPushedParameterData(Statement& in_statement,
                                                                     vireo_uint16 in_numParams) :
        m_convertedParamData(in_numParams)
    {
        ImplParamDescriptor& ipd = *static_cast<ImplParamDescriptor*>(in_statement.GetIPD());
        AppDescriptor& apd = *in_statement.GetAPD();
        for (vireo_uint16 param = 1; param <= in_numParams; ++param)
        {
            ImplParamDescriptorRecord* const record = ipd.FindRecord(param);
            VIREO_ASSERT_MSG(nullptr != record, "%s", "m_records[in_recNumber]");
            const vireo_int16 paramType = record->GetParameterType();
            if ((SQL_PARAM_INPUT != paramType) && (SQL_PARAM_INPUT_OUTPUT != paramType))
            {
                continue;
            }
            // The record has to exist already, as FindOrCreateRecord would otherwise add a fresh
            // one and the decision below would not rest on the application's binding.
            VIREO_ASSERT_MSG(apd.DynamicHasRecord(param), "%s", "m_records[in_recNumber]");
            AppDescriptorRecord& appRecord = *apd.FindOrCreateRecord(param);
            const SqlTypeMetadata& metadata = record->GetMetadata();
            if (!in_statement.ShouldQIXHandlePushedParamsFor(metadata, appRecord))
            {
                continue;
            }
            Context& context = m_convertedParamData[param - 1].emplace();
            // Text and binary values vary in length; any other type's first
            // value fixes the length of all.
            if (metadata.IsCharacterType() || metadata.IsWideCharacterType() || metadata.IsBinaryType())
            {
                // Zero is a mark and not a size: it says that each non-null value carries its own
                // 4-byte length. For other types Length stays unset until the first non-null value
                // arrives.
                context.Length = 0;
            }
        }
    }

    // Parameter numbers start at 1 and slots at 0, hence the subtraction. A parameter without a
    // slot fails the assertion before the empty optional is dereferenced.
    PreConvertedPushedParameterData::Context& PreConvertedPushedParameterData::GetExistingContext(
        vireo_uint16 in_param)
    {
        VIREO_ASSERT_MSG(IsPreConvertedPushedParam(in_param), "%s", "IsPreConvertedPushedParam(in_param)");
        return *m_convertedParamData[in_param - 1];
    }

    // Appends one value. A null pointer means the parameter's default and a SqlData that is null
    // means NULL; both take a single byte. Text of 3 bytes takes 1 + 4 + 3 = 8 bytes, while a
    // 4-byte value of a fixed-length type takes 1 + 4 = 5, since the context knows its length.
    void PreConvertedPushedParameterData::AddConvertedValue(vireo_uint16 in_param, const SqlData* in_data)
    {
        Context& context = GetExistingContext(in_param);
        // Noted before anything is written, so that it is the index of the new value's tag, from
        // which a later append finds the length to update.
        context.LastAddedValueIndex = StreamSize(context);
        if (nullptr == in_data)
        {
            context.Data.push_back(Context::DEFAULT_VALUE);
            return;
        }
        if (in_data->IsNull())
        {
            context.Data.push_back(Context::NULL_VALUE);
            return;
        }
        const vireo_uint32 length = in_data->GetLength();
        // This asks whether Length is set, not whether it is zero. NULL and default values have
        // returned by now, so they do not fix the length.
        if (!context.Length)
        {
            context.Length = length;
        }
        // With a fixed length no prefix is stored, so a value of another size would make the
        // reader look for the next tag in the wrong place.
        VIREO_ASSERT_MSG((0 == *context.Length) || (length == *context.Length), "%s",
                         "!*ctxt.Length || (in_data->GetLength() == *ctxt.Length)");
        const size_t start = context.Data.size();
        const size_t prefix = (0 == *context.Length) ? LENGTH_SIZE : 0;
        context.Data.resize(start + 1 + prefix + length);
        context.Data[start] = Context::NON_NULL_VALUE;
        if (0 != prefix)
        {
            std::memcpy(&context.Data[start + 1], &length, LENGTH_SIZE);
        }
        if (0 != length)
        {
            std::memcpy(&context.Data[start + 1 + prefix], const_cast<SqlData*>(in_data)->GetBuffer(), length);
        }
    }

    // Appends a value whose type differs from the parameter's own. Its type code and length are
    // stored with it and the context's Length is neither used nor changed, so such values may
    // stand between ordinary ones. With 3 data bytes the entry takes 1 + 2 + 4 + 3 = 10 bytes.
    void PreConvertedPushedParameterData::AddWiderValue(vireo_uint16 in_param, const SqlData& in_data)
    {
        Context& context = GetExistingContext(in_param);
        context.LastAddedValueIndex = StreamSize(context);
        const vireo_int16 type = in_data.GetMetadata()->GetSqlType();
        const vireo_uint32 length = in_data.GetLength();
        const size_t start = context.Data.size();
        context.Data.resize(start + 1 + TYPE_SIZE + LENGTH_SIZE + length);
        context.Data[start] = Context::WIDER_VALUE;
        std::memcpy(&context.Data[start + 1], &type, TYPE_SIZE);
        std::memcpy(&context.Data[start + 1 + TYPE_SIZE], &length, LENGTH_SIZE);
        if (0 != length)
        {
            std::memcpy(&context.Data[start + 1 + TYPE_SIZE + LENGTH_SIZE], const_cast<SqlData&>(in_data).GetBuffer(),
                        length);
        }
    }

    // Puts the piece at the end of the stream and rewrites the stored length of the value added
    // last. A 3-byte text at index 0 fills 8 bytes; a piece of 2 makes the stream 10 bytes long
    // and the stored length 5. Only a value with its own length prefix can grow, and only while
    // nothing follows it: after a NULL, a default or a wider value the assertions fail.
    void PreConvertedPushedParameterData::AppendDataToPreviouslyAddedConvertedValue(vireo_uint16 in_param,
                                                                                   const SqlData& in_piece)
    {
        Context& context = GetExistingContext(in_param);
        VIREO_ASSERT_MSG(context.Length && (0 == *context.Length), "%s", "ctxt.Length && !*ctxt.Length");
        const size_t last = context.LastAddedValueIndex;
        VIREO_ASSERT_MSG((last + 1 + LENGTH_SIZE <= context.Data.size()) &&
                             (Context::NON_NULL_VALUE == context.Data[last]),
                         "%s", "NON_NULL_VALUE == ctxt.Data[ctxt.LastAddedValueIndex]");
        vireo_uint32 length = 0;
        std::memcpy(&length, &context.Data[last + 1], LENGTH_SIZE);
        VIREO_ASSERT_MSG(last + 1 + LENGTH_SIZE + length == context.Data.size(), "%s",
                         "the value added last ends the stream");
        const vireo_uint32 pieceLength = in_piece.GetLength();
        // Written as a subtraction so that the test itself cannot wrap round in 32 bits.
        VIREO_ASSERT_MSG(pieceLength <= 0xFFFFFFFFU - length, "%s", "length fits 32 bits");
        const size_t start = context.Data.size();
        context.Data.resize(start + pieceLength);
        if (0 != pieceLength)
        {
            std::memcpy(&context.Data[start], const_cast<SqlData&>(in_piece).GetBuffer(), pieceLength);
        }
        length += pieceLength;
        std::memcpy(&context.Data[last + 1], &length, LENGTH_SIZE);
    }

    // A plain SqlData has no place for another type, so meeting a wider value here fails the
    // assertion in ReadNextValue.
    bool PreConvertedPushedParameterData::GetNextConvertedValue(vireo_uint16 in_param, SqlData& io_target)
    {
        return ReadNextValue(in_param, &io_target, nullptr);
    }

    bool PreConvertedPushedParameterData::GetNextConvertedValue(vireo_uint16 in_param, DataParamSource& io_source)
    {
        // An earlier read may have switched the source to a wider value, while the next value is
        // of the parameter's own type unless its tag says otherwise.
        io_source.UseOwnValue();
        return ReadNextValue(in_param, nullptr, &io_source);
    }

    // Reads the value at ReadIndex and moves past it. Returns true for data or NULL, and false for
    // a default, where the value is not filled in. If a step throws, ReadIndex goes back to the
    // tag so that the same value can be read again, though the target may already have been
    // changed.
    bool PreConvertedPushedParameterData::ReadNextValue(vireo_uint16 in_param, SqlData* io_target,
                                                        DataParamSource* io_source)
    {
        Context& context = GetExistingContext(in_param);
        const vireo_uint32 start = context.ReadIndex;
        try
        {
            VIREO_ASSERT_MSG(context.ReadIndex < context.Data.size(), "%s", "ctxt.ReadIndex < ctxt.Data.size()");
            const unsigned char tag = context.Data[context.ReadIndex++];
            SqlData* target = (nullptr == io_source) ? io_target : &io_source->GetSqlData();
            bool isWider = false;
            switch (tag)
            {
                case Context::NULL_VALUE:
                    target->SetNull(true);
                    return true;
                case Context::DEFAULT_VALUE:
                    return false;
                case Context::NON_NULL_VALUE:
                    break;
                case Context::WIDER_VALUE:
                {
                    VIREO_ASSERT_MSG(nullptr != io_source, "%s", "a wider value is read into a source");
                    VIREO_ASSERT_MSG(static_cast<size_t>(context.ReadIndex) + TYPE_SIZE <= context.Data.size(), "%s",
                                     "ctxt.ReadIndex + sizeof(type) <= ctxt.Data.size()");
                    vireo_int16 type = 0;
                    std::memcpy(&type, &context.Data[context.ReadIndex], TYPE_SIZE);
                    context.ReadIndex += TYPE_SIZE;
                    target = &io_source->UseWiderValue(type);
                    isWider = true;
                    break;
                }
                default:
                    VIREO_ASSERT_MSG(false, "Invalid enum value %lld", static_cast<long long>(tag));
            }
            SqlData& value = *target;
            value.SetNull(false);
            VIREO_ASSERT_MSG(isWider || context.Length.has_value(), "%s", "ctxt.Length.has_value()");
            // Zero makes the stored length be read below. A wider value has one whatever the
            // context says, and an ordinary value has one when Length is 0.
            vireo_uint32 length = isWider ? 0 : *context.Length;
            if (0 == length)
            {
                VIREO_ASSERT_MSG(static_cast<size_t>(context.ReadIndex) + LENGTH_SIZE <= context.Data.size(), "%s",
                                 "ctxt.ReadIndex + sizeof(length) <= ctxt.Data.size()");
                std::memcpy(&length, &context.Data[context.ReadIndex], LENGTH_SIZE);
                context.ReadIndex += LENGTH_SIZE;
            }
            VIREO_ASSERT_MSG(static_cast<size_t>(context.ReadIndex) + length <= context.Data.size(), "%s",
                             "ctxt.ReadIndex + length <= ctxt.Data.size()");
            // The length is set and checked before the copy, so that the copy stays within the
            // size the value reports.
            value.SetLength(length);
            VIREO_ABORT_ASSERT(value.GetLength() >= length);
            if (0 != length)
            {
                std::memcpy(value.GetBuffer(), &context.Data[context.ReadIndex], length);
            }
            context.ReadIndex += length;
            return true;
        }
        catch (...)
        {
            context.ReadIndex = start;
            if (nullptr != io_source)
            {
                io_source->UseOwnValue();
            }
            throw;
        }
    }

    // Passes over one value without a target. It must step over just the bytes that ReadNextValue
    // would consume: a text of 3 bytes moves ReadIndex by 8, a NULL by 1. Unlike there, ReadIndex
    // is not put back when a check fails.
    void PreConvertedPushedParameterData::SkipNextConvertedValue(vireo_uint16 in_param)
    {
        Context& context = GetExistingContext(in_param);
        VIREO_ABORT_ASSERT(context.ReadIndex < context.Data.size());
        const unsigned char tag = context.Data[context.ReadIndex++];
        if ((Context::NON_NULL_VALUE != tag) && (Context::WIDER_VALUE != tag))
        {
            VIREO_ABORT_ASSERT((Context::NULL_VALUE == tag) || (Context::DEFAULT_VALUE == tag));
            return;
        }
        const bool isWider = (Context::WIDER_VALUE == tag);
        if (isWider)
        {
            VIREO_ABORT_ASSERT(static_cast<size_t>(context.ReadIndex) + TYPE_SIZE <= context.Data.size());
            context.ReadIndex += TYPE_SIZE;
        }
        VIREO_ABORT_ASSERT(isWider || context.Length.has_value());
        vireo_uint32 length = isWider ? 0 : *context.Length;
        if (0 == length)
        {
            VIREO_ABORT_ASSERT(static_cast<size_t>(context.ReadIndex) + LENGTH_SIZE <= context.Data.size());
            std::memcpy(&length, &context.Data[context.ReadIndex], LENGTH_SIZE);
            context.ReadIndex += LENGTH_SIZE;
        }
        VIREO_ABORT_ASSERT(static_cast<size_t>(context.ReadIndex) + length <= context.Data.size());
        context.ReadIndex += length;
    }

    // The number is 1-based and must lie within the count given to the constructor; 0 would index
    // before the first slot.
    bool PreConvertedPushedParameterData::IsPreConvertedPushedParam(vireo_uint16 in_param) const
    {
        VIREO_ABORT_ASSERT(0 != in_param);
        VIREO_ABORT_ASSERT(in_param <= m_convertedParamData.size());
        return m_convertedParamData[in_param - 1].has_value();
    }

    // Empty means that the values added have been read or skipped, not that the streams hold no
    // bytes, as reading removes nothing.
    bool PreConvertedPushedParameterData::IsEmpty() const
    {
        for (const std::optional<Context>& context : m_convertedParamData)
        {
            if (context && (context->ReadIndex < context->Data.size()))
            {
                return false;
            }
        }
        return true;
    }

    // Gives null for a parameter that is not collected, where GetExistingContext would fail. The
    // pointer refers to the slot itself, which this object still owns.
    const PreConvertedPushedParameterData::Context* PreConvertedPushedParameterData::GetContext(
        vireo_uint16 in_param) const
    {
        return IsPreConvertedPushedParam(in_param) ? &*m_convertedParamData[in_param - 1] : nullptr;
    }
}
}
