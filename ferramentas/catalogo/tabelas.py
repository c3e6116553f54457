"""Tabelas-semente do catálogo de amostra da Trevanta (conteúdo fictício)."""

MIDIA = "https://midia.trevanta.example"
SITE = "https://www.trevanta.example"

PUBLICO_TODOS = "VL/FV/PR/FU/TE"

# Linhas de produto: id, nome (os espaços à esquerda ordenam a lista de tênis), cor, ordem.
LINHAS = [
    (1, "  Caminhada", "#2e8b57", 5),
    (2, " Casual", "#8a5a2b", 6),
    (3, "   Corrida", "#e4572e", 1),
    (4, "   Treino", "#1f6fb2", 2),
    (5, "Aventura", "#4f6d3a", 7),
    (6, "  Quadra", "#7b3fa0", 4),
    (7, " Futebol", "#0f9d58", 3),
    (8, "Infantil", "#f2a900", 8),
    (9, "Skate", "#3d3d3d", 9),
]

# Bom pra quê: id, nome, logo (em arquivos/bom/).
BONS = [
    (1, "Corrida de rua", "bom-corrida.png"),
    (2, "Academia", "bom-academia.png"),
    (3, "Caminhada", "bom-caminhada.png"),
    (4, "Trilha", "bom-trilha.png"),
    (5, "Dia a dia", "bom-dia-a-dia.png"),
    (6, "Quadra", "bom-quadra.png"),
    (7, "Futebol", "bom-futebol.png"),
    (8, "Escola", "bom-escola.png"),
    (9, "Skate", "bom-skate.png"),
]
BOM_DA_LINHA = {3: 1, 4: 2, 1: 3, 5: 4, 2: 5, 6: 6, 7: 7, 8: 8, 9: 9}

# Ícones fixos do combo de categorias (arquivos/bom/).
ICONES_COMBO = ["todos.png", "favoritos.png", "masculino.png", "feminino.png", "vazio.png"]

# Tecnologias de calçados: id, nome, subtítulo, descrição, vídeo, novidade.
TECNOLOGIAS = [
    (1, "Nuvem+", "Amortecimento macio",
     "Espuma de baixa densidade na entressola que absorve o impacto da pisada e mantém o conforto "
     "do primeiro ao último quilômetro.", MIDIA + "/videos/nuvem-mais", "N"),
    (2, "Fibra Ar", "Cabedal respirável",
     "Malha técnica com microfuros que deixa o ar circular e mantém o pé seco nos treinos longos.",
     "", "N"),
    (3, "Garra", "Solado aderente",
     "Borracha de alta tração com desenho multidirecional, firme em piso molhado e em terreno irregular.",
     MIDIA + "/videos/garra", "N"),
    (4, "Estável 360", "Apoio para pronação",
     "Peça de apoio na parte interna da entressola que reduz a rotação excessiva do pé para dentro.",
     "", "N"),
    (5, "Retorno", "Espuma responsiva",
     "Composto que recupera a forma em milésimos de segundo e devolve energia a cada passada.",
     MIDIA + "/videos/retorno", "S"),
    (6, "Leve Pro", "",
     "Construção sem costuras e materiais de baixo peso: o calçado fica até 15% mais leve.",
     "", "N"),
    (7, "Placa Impulso", "Propulsão na transição",
     "Placa rígida de composto de carbono embutida na entressola para transições mais rápidas.",
     MIDIA + "/videos/placa-impulso", "S"),
    (8, "Trava Firme", "Tração no gramado",
     "Travas cônicas e em lâmina combinadas para arrancadas e giros rápidos sem perder o apoio.",
     "", "N"),
    (9, "Clima Seco", "Forro antiumidade",
     "Forro interno que afasta o suor da pele e seca rápido, reduzindo bolhas e odores.",
     "", "N"),
    (10, "Eco Passo", "Materiais reciclados",
     "Cabedal com fios de garrafas PET recicladas e solado com borracha reaproveitada.",
     MIDIA + "/videos/eco-passo", "S"),
]

# Tecnologias de vestuário, no mesmo formato.
TECNOLOGIAS_VESTUARIO = [
    (51, "SecaJá", "Secagem rápida",
     "Fio de seção em trevo que espalha o suor pela superfície do tecido e acelera a evaporação.",
     MIDIA + "/videos/secaja", "N"),
    (52, "Proteção UV 50+", "Bloqueio solar",
     "Tecido com fator de proteção 50+, que bloqueia a maior parte da radiação ultravioleta.",
     "", "N"),
    (53, "Frescor Malha", "Ventilação estratégica",
     "Zonas de malha aberta nas costas e nas laterais, onde o corpo mais aquece.",
     "", "N"),
    (54, "Costura Plana", "Sem atrito",
     "Costuras planas e etiquetas estampadas que evitam assaduras em treinos longos.",
     "", "N"),
    (55, "Antiodor", "Tratamento antibacteriano",
     "Acabamento que inibe a proliferação das bactérias causadoras de mau cheiro.",
     "", "N"),
    (56, "Compressão Leve", "Suporte muscular",
     "Tecido com elastano em malha fechada que sustenta a musculatura e reduz a vibração.",
     MIDIA + "/videos/compressao-leve", "N"),
    (57, "Corta-Vento", "Proteção contra o vento",
     "Tecido de trama fechada e leve, que bloqueia o vento sem abafar.",
     "", "N"),
    (58, "Repele Água", "Acabamento hidrorrepelente",
     "Tratamento que faz a garoa escorrer pelo tecido em vez de encharcá-lo.",
     "", "N"),
    (59, "Refletivo 360", "Visibilidade noturna",
     "Aplicações refletivas em todos os lados da peça para correr com segurança à noite.",
     MIDIA + "/videos/refletivo-360", "S"),
    (60, "Tecido Reciclado", "",
     "Poliéster feito de garrafas PET recicladas, com o mesmo desempenho do fio virgem.",
     "", "S"),
]

# Cores de produto: nome, cor principal, cor de acento.
CORES = [
    ("Preto/Coral", "#262626", "#ff6f61"),
    ("Azul-marinho/Limão", "#1b2a5c", "#c6e23a"),
    ("Grafite/Laranja", "#4a4f55", "#ff8c1a"),
    ("Vermelho/Branco", "#c62828", "#fafafa"),
    ("Verde-musgo/Areia", "#4b5d3a", "#e0cda9"),
    ("Roxo/Rosa", "#5e2b7e", "#ff8fc7"),
    ("Azul/Branco", "#1e6fd9", "#ffffff"),
    ("Cinza/Turquesa", "#8a9099", "#1cc7c1"),
    ("Caramelo/Off-white", "#a5692a", "#f3ead8"),
    ("Rosa/Cinza", "#e86a9a", "#5a5a5a"),
]

# Modelos de tênis por linha. Campos: nome, preço, linha TRV, versões, pisada, peso,
# tecnologias, tags, ocasião, tem vídeo, novidade, público.
# Versões: "MF" masculino e feminino, "M" ou "F" um só, "I2"/"I1" infantil em 2 ou 1 cores,
# "U2"/"U1" unissex em 2 ou 1 cores.
MODELOS = {
    3: [
        ("Aurora 3", "549,90", "N", "MF", "Neutra", 262, [1, 2, 9], "amortecimento,maratona,longão",
         "Treinos longos e provas de 10 a 42 km", True, "N", PUBLICO_TODOS),
        ("Aurora Pro", "899,90", "S", "MF", "Neutra", 228, [5, 7, 2, 6], "placa,competição,recorde",
         "Provas de 5 a 42 km em ritmo forte", True, "S", PUBLICO_TODOS),
        ("Vento Sul 2", "429,90", "N", "MF", "Pronada", 285, [1, 4, 3], "estabilidade,pronação,rodagem",
         "Rodagens diárias para quem tem pisada pronada", False, "N", PUBLICO_TODOS),
        ("Mistral", "349,90", "S", "MF", "Neutra", 240, [6, 2], "leve,velocidade,tiros",
         "Treinos de velocidade e provas curtas", False, "N", PUBLICO_TODOS),
        ("Rajada Elite", "1199,90", "S", "MF", "Neutra", 198, [7, 5, 6, 2], "carbono,elite,maratona",
         "Competições de alto rendimento", True, "S", "VL/FV/FU"),
    ],
    4: [
        ("Pulsar", "379,90", "N", "MF", "Todas", 310, [3, 9], "academia,funcional,estabilidade",
         "Treino funcional e circuitos na academia", True, "N", PUBLICO_TODOS),
        ("Força X", "459,90", "S", "MF", "Todas", 335, [3, 4], "musculação,levantamento,base firme",
         "Musculação e levantamento de peso", False, "N", PUBLICO_TODOS),
        ("Ciclo 4", "299,90", "N", "MF", "Neutra", 280, [1, 2], "aeróbico,esteira,academia",
         "Esteira, bicicleta e aulas aeróbicas", False, "N", PUBLICO_TODOS),
        ("Impacto", "529,90", "S", "MF", "Todas", 320, [5, 3, 9], "saltos,intervalado,treino intenso",
         "Treinos intervalados de alta intensidade", False, "S", PUBLICO_TODOS),
    ],
    7: [
        ("Chuteira Artilheiro Campo", "499,90", "S", "MF", "Neutra", 210, [8, 6], "campo,grama natural,travas",
         "Jogos em gramado natural", True, "N", PUBLICO_TODOS),
        ("Chuteira Artilheiro Society", "349,90", "N", "MF", "Neutra", 245, [3, 6], "society,grama sintética",
         "Partidas em grama sintética", False, "N", PUBLICO_TODOS),
        ("Chuteira Drible Futsal", "279,90", "N", "MF", "Neutra", 260, [3, 9], "futsal,quadra,salão",
         "Futsal em quadra coberta", False, "N", PUBLICO_TODOS),
        ("Chuteira Meia-Lua Campo", "229,90", "S", "MF", "Neutra", 230, [8], "campo,iniciante,escolinha",
         "Primeiros passos no campo", False, "N", PUBLICO_TODOS),
    ],
    6: [
        ("Saque Pro", "649,90", "S", "MF", "Neutra", 350, [4, 3, 1], "tênis,saibro,quadra rápida",
         "Tênis em quadra rápida e saibro", True, "N", PUBLICO_TODOS),
        ("Rede Alta", "459,90", "N", "MF", "Neutra", 330, [1, 3], "vôlei,salto,impulsão",
         "Vôlei de quadra", False, "N", PUBLICO_TODOS),
        ("Voleio", "389,90", "N", "M", "Neutra", 340, [3, 9], "padel,quadra,giro",
         "Padel e esportes de raquete", False, "N", "FU"),
        ("Bloqueio", "539,90", "S", "MF", "Neutra", 410, [1, 4, 3], "basquete,cano alto,estabilidade",
         "Basquete de quadra e de rua", True, "N", PUBLICO_TODOS),
    ],
    1: [
        ("Passeio", "259,90", "N", "MF", "Neutra", 270, [1, 9], "caminhada,conforto,palmilha macia",
         "Caminhadas diárias", False, "N", PUBLICO_TODOS),
        ("Trilho Leve", "299,90", "S", "MF", "Neutra", 230, [6, 2], "caminhada,leve,respirável",
         "Caminhadas rápidas e longas", False, "N", PUBLICO_TODOS),
        ("Brisa", "199,90", "N", "MF", "Neutra", 250, [2, 10], "caminhada,reciclado,sustentável",
         "Caminhadas e uso leve no dia a dia", False, "S", PUBLICO_TODOS),
        ("Calçadão", "229,90", "N", "F", "Pronada", 255, [1, 4], "caminhada,orla,estabilidade",
         "Caminhadas na orla e no parque", False, "N", PUBLICO_TODOS),
    ],
    2: [
        ("Urbano", "329,90", "N", "MF", "Neutra", 380, [10, 9], "casual,cidade,couro sintético",
         "Trabalho e passeios pela cidade", False, "N", PUBLICO_TODOS),
        ("Vila", "249,90", "S", "MF", "Neutra", 340, [10], "casual,lona,clássico",
         "Uso casual do dia a dia", False, "N", PUBLICO_TODOS),
        ("Retrô 87", "399,90", "S", "MF", "Neutra", 360, [1], "retrô,anos 80,coleção",
         "Uso casual com visual clássico", True, "S", "VL/FV/FU"),
        ("Praça", "149,90", "N", "MF", "Neutra", 220, [2], "casual,sem cadarço,leve",
         "Passeios curtos e viagens", False, "N", PUBLICO_TODOS),
    ],
    5: [
        ("Serra Alta", "589,90", "S", "MF", "Neutra", 420, [3, 9, 4], "trilha,montanha,impermeável",
         "Trilhas de montanha e travessias", True, "N", PUBLICO_TODOS),
        ("Cânion", "459,90", "N", "MF", "Neutra", 310, [3, 1], "corrida de trilha,lama,trilha",
         "Corridas em trilha e estrada de terra", False, "N", PUBLICO_TODOS),
        ("Ventania Trail", "519,90", "S", "MF", "Neutra", 295, [3, 5, 2], "trail,corrida em montanha,aderência",
         "Provas de corrida em montanha", False, "S", PUBLICO_TODOS),
        ("Pico", "349,90", "N", "M", "Neutra", 450, [3], "trekking,caminhada,robusto",
         "Trekking e caminhadas em terreno irregular", False, "N", PUBLICO_TODOS),
    ],
    8: [
        ("Pipoca", "99,90", "N", "I2", "Neutra", 160, [6], "infantil,velcro,escola",
         "Escola e brincadeiras", False, "N", PUBLICO_TODOS),
        ("Foguete", "169,90", "S", "I2", "Neutra", 180, [1, 6], "infantil,luzes,corrida",
         "Brincadeiras e esportes na escola", True, "S", PUBLICO_TODOS),
        ("Cometa Kids", "139,90", "N", "I2", "Neutra", 170, [2], "infantil,escola,leve",
         "Uso escolar", False, "N", PUBLICO_TODOS),
    ],
    9: [
        ("Manobra", "279,90", "N", "U2", "Neutra", 430, [3], "skate,sola vulcanizada,camurça",
         "Sessões de skate na rua e na pista", False, "N", PUBLICO_TODOS),
        ("Rampa", "319,90", "S", "U2", "Neutra", 460, [3, 1], "skate,cano médio,amortecimento",
         "Skate em rampa e bowl", False, "N", PUBLICO_TODOS),
        ("Meio-Fio", "89,90", "N", "U1", "Neutra", 390, [3], "skate,lona,básico",
         "Primeiras manobras e uso casual", False, "N", PUBLICO_TODOS),
    ],
}

# Tênis que só a força de vendas vê (pré-venda), no mesmo formato, com a linha.
PRE_VENDA = [
    (3, ("Aurora 4", "599,90", "N", "MF", "Neutra", 255, [5, 1, 2], "amortecimento,maratona,pré-venda",
         "Treinos longos e provas de 10 a 42 km", False, "S", "FV/FU")),
    (3, ("Rajada Elite 2", "1299,90", "S", "M", "Neutra", 189, [7, 5, 6, 2], "carbono,elite,pré-venda",
         "Competições de alto rendimento", False, "S", "FV/FU")),
    (4, ("Pulsar 2", "399,90", "N", "F", "Todas", 298, [3, 9, 5], "academia,funcional,pré-venda",
         "Treino funcional e circuitos na academia", False, "S", "FV/FU")),
    (5, ("Serra Alta Impermeável", "689,90", "S", "M", "Neutra", 440, [3, 9, 4], "trilha,chuva,pré-venda",
         "Trilhas de montanha com chuva", False, "S", "FV/FU")),
    (2, ("Urbano Couro", "429,90", "N", "M", "Neutra", 400, [9], "casual,couro,pré-venda",
         "Trabalho e passeios pela cidade", False, "S", "FV")),
    (7, ("Chuteira Artilheiro Campo Pro", "699,90", "S", "M", "Neutra", 195, [8, 6, 5], "campo,profissional,pré-venda",
         "Jogos em gramado natural", False, "S", "FV/FU")),
    (8, ("Foguete Luz", "199,90", "N", "I1", "Neutra", 185, [1, 6], "infantil,luzes,pré-venda",
         "Brincadeiras e esportes na escola", False, "S", "FV/FU")),
]

# Detalhes dos tênis: título e texto com HTML simples; {tec}, {peso}, {ocasiao} são trocados.
DETALHES_COMUNS = [
    ("Cabedal", "<b>Malha técnica</b> com zonas de ventilação e reforços termocolados nos pontos de maior atrito."),
    ("Entressola", "Espuma com tecnologia <b>{tec}</b>: macia no calcanhar e mais firme no antepé."),
    ("Solado", "Borracha de alta durabilidade com <i>sulcos de flexão</i> que acompanham o movimento natural do pé."),
    ("Palmilha", "Palmilha removível de EVA moldado, com tratamento antiodor."),
    ("Indicação", "Ideal para: <b>{ocasiao}</b>."),
    ("Peso", "Cerca de {peso} g no tamanho de referência."),
]
DETALHES_LINHA = {
    7: [("Travas", "Travas em formato <b>cônico</b> e <b>lâmina</b>, posicionadas para arrancadas e giros.")],
    9: [("Sola vulcanizada", "Sola de borracha <b>vulcanizada</b> com ótima sensibilidade do shape.")],
    8: [("Fechamento", "Fechamento com <b>velcro duplo</b>: a criança calça sozinha.")],
    5: [("Biqueira", "Biqueira de borracha que protege os dedos contra pedras e raízes.")],
    6: [("Contraforte", "Contraforte firme que segura o calcanhar nos movimentos laterais.")],
}

# Vestuário: coleções (nome, linha, bom pra quê, palavra da coleção, tecnologia extra).
COLECOES = [
    ("Ritmo", 3, 1, "Dry", 59),
    ("Foco", 4, 2, "Treino", 55),
    ("Vila", 2, 5, "Algodão", 60),
    ("Serra", 5, 4, "Trilha", 58),
    ("Artilheiro", 7, 7, "Jogo", 55),
]
# Tipos de peça: desenho, nome, sexo, preço base, tamanho, tecnologias.
PECAS = [
    ("camiseta", "Camiseta {c} {p} Masculina", "M", 129.90, "PP ao GG", [51, 53]),
    ("camiseta", "Camiseta {c} {p} Feminina", "F", 124.90, "PP ao GG", [51, 53]),
    ("regata", "Regata {c} {p}", "M", 99.90, "P ao GG", [51, 53]),
    ("top", "Top {c} {p}", "F", 139.90, "P ao GG", [56, 51]),
    ("bermuda", "Bermuda {c} {p}", "M", 149.90, "P ao GG", [51, 54]),
    ("calca", "Legging {c} {p}", "F", 179.90, "P ao GG", [56, 54]),
    ("jaqueta", "Jaqueta {c} Corta-Vento", "M", 289.90, "P ao GG", [57, 58]),
    ("meia", "Meia {c} Cano Médio", "F", 39.90, "34 a 38", [55, 54]),
    ("bone", "Boné {c}", "M", 89.90, "Único", [52, 51]),
]
PECAS_DA_COLECAO = {
    "Ritmo": [0, 1, 2, 3, 4, 5, 6, 8],
    "Foco": [0, 1, 2, 3, 4, 5, 7, 6],
    "Vila": [0, 1, 4, 5, 6, 8, 7, 2],
    "Serra": [0, 1, 6, 4, 5, 8, 7, 3],
    "Artilheiro": [0, 1, 2, 4, 7, 6, 8, 5],
}
FATOR_COLECAO = {"Ritmo": 1.0, "Foco": 0.9, "Vila": 0.8, "Serra": 1.2, "Artilheiro": 0.85}
PONTOS_TEXTOS = [
    "Tecido com secagem rápida",
    "Costura plana nas laterais",
    "Aplicação refletiva nas costas",
    "Bolso traseiro com zíper",
    "Logo emborrachado",
    "Cós largo e firme",
    "Punho com abertura para o polegar",
    "Capuz ajustável",
    "Malha aberta para ventilação",
    "Etiqueta estampada, sem atrito",
]

# Mochilas: id, nome, preço, tamanho, capacidade, material, fabricação, vídeo, público, cor.
MOCHILAS = [
    (3001, "Mochila Trilha Serra 30", "459,90", "52 x 32 x 20 cm", "30 litros",
     "Poliamida ripstop com acabamento hidrorrepelente", "Brasil", True, PUBLICO_TODOS, "#4f6d3a"),
    (3002, "Mochila Urbana Vila", "249,90", "45 x 30 x 14 cm", "20 litros",
     "Lona de algodão encerada", "Brasil", False, PUBLICO_TODOS, "#8a5a2b"),
    (3003, "Mochila de Hidratação Ritmo 5", "329,90", "40 x 22 x 6 cm", "5 litros e reservatório de 1,5 litro",
     "Malha respirável", "", True, PUBLICO_TODOS, "#e4572e"),
    (3004, "Bolsa de Academia Foco", "279,90", "50 x 28 x 28 cm", "35 litros",
     "Poliéster 600D", "Vietnã", False, PUBLICO_TODOS, "#1f6fb2"),
    (3005, "Sacola Esportiva Artilheiro", "189,90", "55 x 30 x 30 cm", "45 litros",
     "Poliéster com fundo emborrachado", "Brasil", False, PUBLICO_TODOS, "#0f9d58"),
    (3006, "Pochete Ritmo", "89,90", "25 x 12 x 5 cm", "1 litro",
     "Neoprene", "Brasil", False, PUBLICO_TODOS, "#262626"),
    (3007, "Mochila Escolar Foguete", "199,90", "38 x 28 x 12 cm", "15 litros",
     "Poliéster com estampa", "Brasil", False, PUBLICO_TODOS, "#f2a900"),
    (3008, "Mochila Notebook Urbano 15", "349,90", "46 x 32 x 16 cm", "22 litros",
     "Poliéster reciclado", "", False, PUBLICO_TODOS, "#4a4f55"),
    (3009, "Mochila Saco Vila", "69,90", "45 x 35 cm", "10 litros",
     "Poliéster", "Brasil", False, PUBLICO_TODOS, "#c62828"),
    (3010, "Mala de Viagem Serra 60", "549,90", "65 x 35 x 30 cm", "60 litros",
     "Poliamida balística", "Vietnã", False, "VL/FV/FU", "#1b2a5c"),
    (3011, "Bolsa Transversal Vila", "129,90", "24 x 18 x 6 cm", "2 litros",
     "Lona de algodão", "Brasil", False, PUBLICO_TODOS, "#a5692a"),
    (3012, "Mochila Compacta Ritmo 12", "219,90", "42 x 26 x 10 cm", "12 litros",
     "Poliamida leve", "", False, PUBLICO_TODOS, "#5e2b7e"),
    (3013, "Necessaire Foco", "59,90", "24 x 12 x 10 cm", "1,5 litro",
     "Poliéster impermeável", "Brasil", False, "FV/FU", "#8a9099"),
    (3014, "Mochila Chuteira Artilheiro", "159,90", "42 x 30 x 15 cm", "18 litros e compartimento para chuteira",
     "Poliéster 600D", "Brasil", False, PUBLICO_TODOS, "#0f9d58"),
    (3015, "Mochila Trilha Serra 45", "629,90", "62 x 34 x 24 cm", "45 litros",
     "Poliamida ripstop com costas ventiladas", "Brasil", True, PUBLICO_TODOS, "#2e8b57"),
]

# Categorias de vídeo.
CATEGORIAS = [(1, "Lançamentos", 1), (2, "Tecnologia", 2), (3, "Treinos", 3), (4, "Bastidores", 4),
              (5, "Dicas de venda", 5)]

PARTES = [
    (1, "Cabedal", "cabedal", (0.55, 0.50),
     "É a parte de cima do tênis, que envolve o pé. Pode ser de <b>malha</b>, <b>couro</b>, <b>lona</b> ou "
     "materiais sintéticos, e define ventilação, ajuste e visual."),
    (2, "Língua", "lingua", (0.40, 0.34),
     "Fica sob o cadarço e protege o peito do pé da pressão dos laços. Línguas acolchoadas dão mais conforto."),
    (3, "Cadarço e ilhoses", "cadarco", (0.56, 0.42),
     "Garantem o ajuste do calçado ao pé. Ilhoses reforçados evitam que o cadarço rasgue o cabedal."),
    (4, "Colarinho", "colarinho", (0.18, 0.38),
     "A borda acolchoada em volta do tornozelo. Segura o calcanhar e evita que o pé escorregue."),
    (5, "Contraforte", "contraforte", (0.15, 0.62),
     "Peça rígida que envolve o calcanhar por dentro e dá estabilidade à pisada."),
    (6, "Biqueira", "biqueira", (0.88, 0.68),
     "A ponta do tênis. Em modelos de trilha e skate ganha reforço de borracha contra impactos."),
    (7, "Palmilha", "palmilha", (0.50, 0.74),
     "Fica dentro do tênis, em contato com a sola do pé. Pode ser removível e ter tratamento antiodor."),
    (8, "Entressola", "entressola", (0.50, 0.80),
     "A camada entre o cabedal e o solado. É onde fica o <b>amortecimento</b>, o coração do tênis de corrida."),
    (9, "Solado", "solado", (0.50, 0.87),
     "A parte que toca o chão. A borracha e o desenho dos sulcos definem tração e durabilidade."),
]

HISTORIAS = [
    (1, "1974: a oficina da Rua das Palmeiras",
     "<p>A Trevanta nasceu numa pequena oficina de consertos de calçados, tocada por três irmãos.</p>\r\n"
     "<p>O primeiro tênis da marca, o <b>Vila</b>, era feito à mão, com lona e sola de borracha.</p>"),
    (2, "1987: o primeiro tênis de corrida",
     "<p>Com o crescimento das corridas de rua, a marca lançou o <b>Retrô 87</b>, com entressola de EVA.</p>"),
    (3, "2003: centro de pesquisa",
     "<p>A Trevanta abriu seu centro de pesquisa em biomecânica e passou a testar cada modelo com atletas.</p>"),
    (4, "2021: Eco Passo",
     "<p>A marca assumiu a meta de usar <b>materiais reciclados</b> em metade da coleção até o fim da década.</p>"),
]

ASSUNTOS = [
    (1, "#Produtos"),
    (2, "#Treinamentos"),
    (3, "#Aplicativo"),
    (4, "#Pedidos"),
    (5, "#Trocas"),
    (6, "#Sugestões"),
    (7, "#Outros"),
]
