#include "SQLEngine/Executor/ETSeekConditionGenerator.h"

#include <limits>

#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/Executor/ETree/ETValueExpr.h"
#include "SQLEngine/Executor/ETree/Value/ETSeekConditionDataSource.h"
#include "SQLEngine/RURExt/RURExtColumnCondition.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const GENERATOR_FILE = "Executor/ETSeekConditionGenerator";

        vireo_uint16 SegmentCount(const AutoVector<ETSeekConditionDataSource>& in_sources)
        {
            VIREO_ASSERT_MSG(in_sources.size() <= std::numeric_limits<vireo_uint16>::max(), "%s",
                             "in_sources.size() <= 65535");
            return static_cast<vireo_uint16>(in_sources.size());
        }
    }

    ETSeekConditionGenerator::ETSeekConditionGenerator(const IUseableIndexMetadata& in_metadata,
                                                       AutoVector<ETSeekConditionDataSource>& io_equalitySources,
                                                       AutoPtr<RURExtColumnCondition> in_lastColumnCondition) :
        m_seekCondition(in_metadata, SegmentCount(io_equalitySources), in_lastColumnCondition),
        m_isGenerated(false)
    {
        m_dataSources.swap(io_equalitySources);
        for (ETSeekConditionDataSource* source : m_dataSources)
        {
            if (nullptr != source)
            {
                AddChild(source->GetValueExpr());
            }
        }
    }

    ETSeekConditionGenerator::~ETSeekConditionGenerator()
    {
    }

    void ETSeekConditionGenerator::AddChild(ETValueExpr* in_child)
    {
        m_children.push_back(in_child);
    }

    void ETSeekConditionGenerator::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        VIREO_ASSERT_MSG(in_visitor, "%s", "in_visitor");
        in_visitor->VisitSeekConditionGenerator(this);
    }

    ETNodeType ETSeekConditionGenerator::GetNodeType() const
    {
        return ET_NT_SEEK_CONDITION_GENERATOR;
    }

    vireo_uint32 ETSeekConditionGenerator::GetChildCount() const
    {
        return static_cast<vireo_uint32>(m_children.size());
    }

    ETNode* ETSeekConditionGenerator::GetChild(vireo_uint32 in_index)
    {
        if (in_index >= m_children.size())
        {
            SE_THROW_INVALID_ARG(GENERATOR_FILE);
        }
        return m_children[in_index];
    }

    vireo_wstring ETSeekConditionGenerator::GetLogString() const
    {
        return L"ETSeekConditionGenerator";
    }

    void ETSeekConditionGenerator::Open()
    {
        for (ETValueExpr* child : m_children)
        {
            child->Open();
        }
    }

    void ETSeekConditionGenerator::Close()
    {
        for (ETValueExpr* child : m_children)
        {
            child->Close();
        }
    }

    void ETSeekConditionGenerator::Reset()
    {
        for (ETValueExpr* child : m_children)
        {
            child->Reset();
        }
    }

    vireo_uint16 ETSeekConditionGenerator::GetDataSourceCount() const
    {
        return static_cast<vireo_uint16>(m_dataSources.size());
    }

    ETSeekConditionStatus ETSeekConditionGenerator::GenerateSeekCondition()
    {
        m_isGenerated = false;
        bool anyChanged = false;
        for (vireo_uint16 i = 0; i < m_dataSources.size(); ++i)
        {
            ETSeekConditionDataSource* source = m_dataSources[i];
            if (nullptr == source)
            {
                continue;
            }
            ETSeekConditionDataConversionStatus status = ET_SEEK_DATA_CONVERTED;
            // Every source is updated, also after an earlier one changed:
            // a flag left set would make a later "unchanged" a lie.
            anyChanged = source->UpdateData(status) || anyChanged;
            if (ET_SEEK_DATA_CONVERTED != status)
            {
                return ET_SEEK_CONDITION_NO_MATCH;
            }
            const RURExtKeySegment value = source->GetData();
            if (nullptr == value.m_data)
            {
                return ET_SEEK_CONDITION_NO_MATCH;
            }
            // The segment refers to the source's bytes.
            m_seekCondition.SetSegment(i, value, false);
        }
        const ETSeekConditionStatus lastStatus = UpdateLastColumnConditionData();
        if (ET_SEEK_CONDITION_NO_MATCH == lastStatus)
        {
            return ET_SEEK_CONDITION_NO_MATCH;
        }
        m_isGenerated = true;
        if (ET_SEEK_CONDITION_CHANGED == lastStatus)
        {
            return ET_SEEK_CONDITION_CHANGED;
        }
        VIREO_ASSERT_MSG(ET_SEEK_CONDITION_UNCHANGED == lastStatus, "%s",
                         "ET_SEEK_CONDITION_UNCHANGED == rangeUpdateStatus");
        return anyChanged ? ET_SEEK_CONDITION_CHANGED : ET_SEEK_CONDITION_UNCHANGED;
    }

    const RURExtSeekCondition& ETSeekConditionGenerator::GetGeneratedSeekCondition() const
    {
        if (!m_isGenerated)
        {
            SE_THROW_INVALID_OPR("GetGeneratedSeekCondition", GENERATOR_FILE);
        }
        return m_seekCondition;
    }

    ETSeekConditionStatus ETSeekConditionGenerator::UpdateLastColumnConditionData()
    {
        return ET_SEEK_CONDITION_UNCHANGED;
    }
}
}
