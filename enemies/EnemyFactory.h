#pragma once

class LEnemy;
class TiXmlNode;

// Turns the enemy elements of a level into live enemies.
//
// An element yields one enemy (a Boss1Enemy for type 1, else a SimpleEnemy)
// when it has "spawnTime", a "Model" with "Name", a "SpawnPoint" and a
// "Home" with "x", "y" and "z" (all finite numbers), and an "EntryPath"
// and an "IdlePath" whose "Name" loads. Anything less is skipped with a WARNING and never counted.
// "AttackPath" and "RetreatPath" children that do not load are dropped.
// Children that are not elements (comments, text) are passed over.
class EnemyFactory
{
public:
    static void createEnemy(TiXmlNode* node);

    // The definition of an element, or null (logged, or silent for a node
    // that is no element); the caller owns it. type is the "type"
    // attribute, 0 when absent.
    static LEnemy* readDefinition(TiXmlNode* node, int& type);
};
