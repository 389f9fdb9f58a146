/*
 * Builds the fixed set of built-in particle types. Each constructor registers its object with
 * ParticleGroup, so the pointers from new are not kept here; the registry holds them. Bonus1,
 * FireSpark and FlankBurst are each made more than once, under different names. The ship's
 * singleton comes last, and only when none exists yet.
 */
#include "action/ParticleTypeLibrary.h"

#include "action/ArmorPierce.h"
#include "action/BallOfFire.h"
#include "action/BallOfIce.h"
#include "action/BallOfPoison.h"
#include "action/Bonus1.h"
#include "action/EnergyBlob.h"
#include "action/ExplosionPiece.h"
#include "action/FireSpark.h"
#include "action/FlankBurst.h"
#include "action/Hero.h"
#include "action/HeroStinger.h"
#include "action/MiniSmoke.h"
#include "action/Phaser.h"
#include "action/PlasmaBullet.h"
#include "action/ScoreHighlight.h"
#include "action/ShieldBoost.h"
#include "action/SmokePuff.h"
#include "action/Spark.h"
#include "action/StatusMessage.h"
#include "action/StingerTrail.h"
#include "action/SwarmElement.h"
#include "action/SwarmLeader.h"
#include "action/WeaponUpgrade.h"
#include "foundation/Singleton.h"

void ParticleTypeLibrary::createAll()
{
    // Each registers itself; this order shows in the log.
    new HeroStinger();
    new StingerTrail();
    new SmokePuff();
    new MiniSmoke();
    new ExplosionPiece();
    new PlasmaBullet();
    // Both bonuses use one class under different names; the number passed is 1000 here and 100
    // below.
    new Bonus1("SuperBonus", 1000);
    new Bonus1("Bonus1", 100);
    new ScoreHighlight();
    new EnergyBlob();
    new ShieldBoost();
    new ArmorPierce();
    new WeaponUpgrade();
    new StatusMessage();
    new Spark();
    new BallOfFire();
    new BallOfIce();
    new BallOfPoison();
    new SwarmLeader();
    new SwarmElement();
    new Phaser();
    new FireSpark("FireSpark1");
    new FireSpark("FireSpark2");
    new FireSpark("FireSpark3");
    new FlankBurst("FlankBurstLeft");
    new FlankBurst("FlankBurstRight");

    // Created only when Singleton<Hero> has no instance yet; that type belongs to the singleton,
    // not to the registry.
    if (!Singleton<Hero>::existing()) {
        Singleton<Hero>::instance();
    }
}
