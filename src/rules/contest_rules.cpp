/*
 * Defines gRules, the one RulesTable object, with static storage duration.
 */
#include "rules/contest_rules.h"

RulesTable gRules;
