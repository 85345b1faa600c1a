/*
 * Checks the level's script and appends errors and warnings to the caller's problem list. One
 * ScriptChecker serves one run: the constructor snapshots the level's names, and Run checks each
 * chain's start and first node, then recurses through every node. While recursing it checks
 * references and counts conditions, actions and the parties a create node names. Only after all
 * chains does it compare the counts with the game's limit and warn about parties that are never
 * created. The problems carry no cell and no thing.
 */
#include "ScriptCheck.h"

#include "Owners.h"

#include <set>

namespace qm {

namespace {

class ScriptChecker {
  public:
    // Holds references to the level and the list, so both must outlive the checker. The names are
    // taken once, up front.
    ScriptChecker(const Level& level, std::vector<Problem>& problems)
        : m_level(level), m_problems(problems), m_names(ScriptNamesOf(level)) {}

    void Run() {
        for (const ScriptChain& chain : m_level.script.chains) {
            // Set before any check of this chain, so every report, including those from deep
            // nodes, names this chain's start.
            m_where = ScriptStartText(chain.start, chain.ref, m_names);
            CheckStart(chain);
            // Only a chain's first node is tested; a first node of unknown type passes.
            if (!chain.nodes.empty())
                if (const ScriptNodeType* first = chain.nodes.front().nodeType();
                    first && first->kind == ScriptNodeKind::Action)
                    Report(Severity::Error, ProblemKind::ScriptStartsWithAction,
                           "The script at " + m_where + " starts with the action \"" +
                               ScriptSentence(chain.nodes.front(), m_names) +
                               "\": the game reads a script's start as a condition");
            CheckNodes(chain.nodes);
        }
        // The counts cover the whole script across chains, so this check runs after every chain
        // has been walked. Conditions and actions are checked against the limit separately.
        for (const auto& [kind, count] : {std::pair{ScriptNodeKind::Condition, m_conditions},
                                          std::pair{ScriptNodeKind::Action, m_actions}})
            if (count > MaxScriptRecords)
                Report(Severity::Error, ProblemKind::ScriptTooLarge,
                       "The script has " + std::to_string(count) +
                           (kind == ScriptNodeKind::Condition ? " conditions" : " actions") +
                           "; the game takes " + std::to_string(MaxScriptRecords) + " at most");
        // Runs last, because a create node in any chain counts for a party.
        for (const HeroParty& party : m_level.story.parties)
            if (!m_createdParties.count(party.id))
                Report(Severity::Warning, ProblemKind::PartyNeverCreated,
                       "Hero party " + std::to_string(party.id) + " '" + party.name +
                           "' is never created: no script has \"Create hero party\" for it");
    }

  private:
    // Script problems sit on no cell and concern no thing, hence nullopt and 0.
    void Report(Severity severity, ProblemKind kind, std::string text) {
        m_problems.push_back(Problem{severity, kind, std::move(text), std::nullopt, 0});
    }
    void Missing(const std::string& what, const std::string& sentence) {
        Report(Severity::Error, ProblemKind::ScriptMissingReference,
               "The script at " + m_where + ": \"" + sentence + "\" names " + what +
                   ", which the level does not have");
    }

    void CheckStart(const ScriptChain& chain) {
        const std::string ref = std::to_string(chain.ref);
        switch (chain.start) {
        case ScriptStart::Level:
            break;
        case ScriptStart::Player:
            // Player starts must lie in 1..PlayerCount; for example, with 2 players a chain at
            // Player 3 is reported.
            if (chain.ref < 1 || chain.ref > m_level.settings.PlayerCount)
                Report(Severity::Error, ProblemKind::ScriptMissingReference,
                       "A script starts at Player " + ref + ", but the level is set for " +
                           std::to_string(m_level.settings.PlayerCount) + " players");
            break;
        case ScriptStart::ActionPoint:
            if (!m_level.story.actionPoint(chain.ref))
                Report(Severity::Error, ProblemKind::ScriptMissingReference,
                       "A script starts at action point " + ref + ", which the level does not have");
            break;
        case ScriptStart::Party:
            if (!m_level.story.party(chain.ref))
                Report(Severity::Error, ProblemKind::ScriptMissingReference,
                       "A script starts at hero party " + ref + ", which the level does not have");
            break;
        case ScriptStart::Thing:
            // Chain refs are ints and are cast to the id type that the thing list searches by.
            if (!m_level.things.Find(static_cast<ThingId>(chain.ref)))
                Report(Severity::Error, ProblemKind::ScriptMissingReference,
                       "A script starts at thing " + ref + ", which the level no longer has");
            break;
        }
    }

    void CheckNodes(const std::vector<ScriptNode>& nodes) {
        for (const ScriptNode& node : nodes) {
            CheckNode(node);
            CheckNodes(node.children);
        }
    }

    // Unknown types are skipped entirely: they are neither counted nor checked. The argument loop
    // stops at the shorter of the parameters and the arguments, so a short argument list is never
    // read past its end.
    void CheckNode(const ScriptNode& node) {
        const ScriptNodeType* type = node.nodeType();
        if (!type)
            return;
        ++(type->kind == ScriptNodeKind::Condition ? m_conditions : m_actions);
        const std::string sentence = ScriptSentence(node, m_names);
        // Repeat counts below zero are reported too, with the same text as 0.
        if (type->kind == ScriptNodeKind::Condition && node.repeat <= 0)
            Report(Severity::Error, ProblemKind::ScriptNeverRuns,
                   "The script at " + m_where + ": \"" + sentence +
                       "\" has a repeat count of 0 and never runs");
        for (size_t i = 0; i < type->parameters.size() && i < node.arguments.size(); ++i) {
            // Only the number is inspected, so names of creatures, rooms, blocks and the like are
            // not checked here.
            const int value = node.arguments[i].number;
            switch (type->parameters[i].kind) {
            case ScriptValueKind::ActionPoint:
                if (!m_level.story.actionPoint(value))
                    Missing("action point " + std::to_string(value), sentence);
                break;
            case ScriptValueKind::Party:
                if (!m_level.story.party(value))
                    Missing("hero party " + std::to_string(value), sentence);
                // The party id is recorded even when the party is missing; that id matches no
                // party, so it cannot hide a warning.
                if (type->gameType == CreateHeroPartyType)
                    m_createdParties.insert(value);
                break;
            case ScriptValueKind::Player:
            case ScriptValueKind::AnyPlayer:
                CheckPlayer(value, type->parameters[i].kind == ScriptValueKind::AnyPlayer, sentence);
                break;
            case ScriptValueKind::Flag:
                if (value < 1 || value > ScriptFlags)
                    Missing("flag " + std::to_string(value), sentence);
                break;
            case ScriptValueKind::Timer:
                if (value < 1 || value > ScriptTimers)
                    Missing("timer " + std::to_string(value), sentence);
                break;
            default:
                break;
            }
        }
    }

    // Accepts -1 only for AnyPlayer. A number outside the owner table is reported as that number,
    // and an entry whose keeper number exceeds PlayerCount is reported as "Player N". An entry
    // with keeper number 0 never exceeds the count, so it always passes.
    void CheckPlayer(int value, bool anyAllowed, const std::string& sentence) {
        if (anyAllowed && value == -1)
            return;
        if (value < 0 || value >= static_cast<int>(Owners.size())) {
            Missing("player " + std::to_string(value), sentence);
            return;
        }
        const int keeper = Owners[static_cast<size_t>(value)].player;
        if (keeper > m_level.settings.PlayerCount)
            Missing("Player " + std::to_string(keeper), sentence);
    }

    // The game's action type of the "create hero party" row in the script table; the two must
    // agree.
    static constexpr int CreateHeroPartyType = 14;

    const Level& m_level;
    std::vector<Problem>& m_problems;
    ScriptNames m_names;
    std::string m_where;
    // Ids of parties named by a create-hero-party node, anywhere in the script.
    std::set<int> m_createdParties;
    // Counts of known conditions and actions across all chains, compared with the limit at the end
    // of Run.
    int m_conditions = 0;
    int m_actions = 0;
};

} // namespace

// A fresh checker per call, so nothing carries over between levels. Problems are appended and the
// list is never cleared.
void CheckScript(const Level& level, std::vector<Problem>& problems) {
    ScriptChecker(level, problems).Run();
}

} // namespace qm
